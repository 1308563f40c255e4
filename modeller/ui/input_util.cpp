// The small services of modeller/core/dosutil.h that touch the keyboard, the
// mouse, the speaker and the text cursor.
#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/ui/mouse.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/video.h"

void PlayAttentionBeep() {
    if (!Config.BeepInterface) return;
    SoundTone(1850, 30);
    SoundTone(1500, 30);
}

void PlayErrorBeep() {
    if (!Config.BeepInterface) return;
    SoundTone(50, 150);
}

void FlushKeyboard() { KeyFlush(); }

void IgnoreHeldButtons() { MouseIgnoreHeldButtons(); }

uint32_t GetMouseButtons() {
    if (MouseCursorState == 2) return 0;
    uint32_t buttons;
    MouseRead(MouseX, MouseY, buttons);
    return buttons & 3;   // the middle button is no button of the modeller
}

uint8_t CheckUserAbort() {
    // A peek, so that a left click stays for the caller's own read.
    if (MouseCursorState != 2 && (MousePeekButtons() & 3) == 2) {
        while (GetMouseButtons() & 2) {
        }
        return 1;
    }
    if (KeyWaiting()) {
        int key = KeyRead();
        if (key == 27) return 1;
        KeyPushBack(key);
    }
    return 0;
}

uint8_t GetShiftState() { return KeyShiftFlags(); }

void SetTextCursorShape(uint8_t startLine, uint8_t endLine) { VideoTextSetCursorShape(startLine, endLine); }
