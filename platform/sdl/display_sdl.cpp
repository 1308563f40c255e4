// The SDL2 display: a window showing the framebuffer scaled by the largest
// whole factor that fits the desktop's usable area (or down to fit when even
// one does not), host keys and mouse, and a square wave tone.
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/display.h"
#include "platform/input.h"
#include "platform/video.h"

namespace {

constexpr int AudioRate = 44100;
constexpr int16_t ToneAmplitude = 2500;

uint8_t ShiftFlagsOf(Uint16 mod) {
    uint8_t flags = 0;
    if (mod & KMOD_RSHIFT) flags |= ShiftRight;
    if (mod & KMOD_LSHIFT) flags |= ShiftLeft;
    if (mod & KMOD_CTRL) flags |= ShiftCtrl;
    if (mod & KMOD_ALT) flags |= ShiftAlt;
    return flags;
}

// A host key as a platform key: a HostKey, a character, or -1.
int KeyOf(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_ESCAPE: return KeyEscape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyEnter;
    case SDLK_TAB: return KeyTab;
    case SDLK_BACKSPACE: return KeyBackspace;
    case SDLK_INSERT: case SDLK_KP_0: return KeyInsert;
    case SDLK_DELETE: case SDLK_KP_PERIOD: return KeyDelete;
    case SDLK_HOME: case SDLK_KP_7: return KeyHome;
    case SDLK_END: case SDLK_KP_1: return KeyEnd;
    case SDLK_PAGEUP: case SDLK_KP_9: return KeyPageUp;
    case SDLK_PAGEDOWN: case SDLK_KP_3: return KeyPageDown;
    case SDLK_UP: case SDLK_KP_8: return KeyUp;
    case SDLK_DOWN: case SDLK_KP_2: return KeyDown;
    case SDLK_LEFT: case SDLK_KP_4: return KeyLeft;
    case SDLK_RIGHT: case SDLK_KP_6: return KeyRight;
    case SDLK_PAUSE: return KeyBreak;
    case SDLK_F1: return KeyF1;
    case SDLK_F2: return KeyF2;
    case SDLK_F3: return KeyF3;
    case SDLK_F4: return KeyF4;
    case SDLK_F5: return KeyF5;
    case SDLK_F6: return KeyF6;
    case SDLK_F7: return KeyF7;
    case SDLK_F8: return KeyF8;
    case SDLK_F9: return KeyF9;
    case SDLK_F10: return KeyF10;
    case SDLK_F11: return KeyF11;
    case SDLK_F12: return KeyF12;
    default: break;
    }
    if (sym >= 32 && sym < 127) return static_cast<int>(sym);
    return -1;
}

bool IsKeypadDigit(SDL_Keycode sym) {
    return (sym >= SDLK_KP_1 && sym <= SDLK_KP_0) || sym == SDLK_KP_PERIOD;
}

// The window's scale for a frame in the usable area: the largest whole
// factor that fits, or the fraction that fits when even 1 does not.
double FitScale(int frameWidth, int frameHeight, int usableWidth, int usableHeight) {
    const double fit = std::min(static_cast<double>(usableWidth) / frameWidth,
                                static_cast<double>(usableHeight) / frameHeight);
    if (!(fit > 0)) return 1;
    return fit >= 1 ? std::floor(fit) : fit;
}

// ALSA prints its complaints (no sound card, say) on standard error from the
// library itself; the program starts quietly and its tones are silent.
void SilentAlsaHandler(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;   // kept loaded: SDL opens the same library
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(SilentAlsaHandler);
}

class SdlDisplay final : public Display {
public:
    SdlDisplay() { start_ = SDL_GetTicks64(); }
    ~SdlDisplay() override {
        if (audio_) SDL_CloseAudioDevice(audio_);
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    const char* Name() const override { return "sdl"; }
    bool Headless() const override { return false; }

    void ModeChanged(int frameWidth, int frameHeight) override {
        if (frameWidth <= 0 || frameHeight <= 0) return;
        SDL_Rect usable{0, 0, 1280, 1024};
        int displayIndex = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
        if (SDL_GetDisplayUsableBounds(displayIndex < 0 ? 0 : displayIndex, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
            usable = SDL_Rect{0, 0, 1280, 1024};
        scale_ = FitScale(frameWidth, frameHeight, usable.w, usable.h);
        const int w = std::max(1, static_cast<int>(std::lround(frameWidth * scale_)));
        const int h = std::max(1, static_cast<int>(std::lround(frameHeight * scale_)));
        if (!window_) {
            window_ = SDL_CreateWindow("MIRDAN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
            if (!window_) {
                std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
                return;
            }
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            SDL_StartTextInput();
        } else {
            SDL_SetWindowSize(window_, w, h);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        if (texture_) SDL_DestroyTexture(texture_);
        // Whole factors keep the pixels sharp; a window scaled down blends them.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, scale_ < 1 ? "linear" : "nearest");
        texture_ = renderer_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                                 frameWidth, frameHeight)
                             : nullptr;
        // Mouse events then come in framebuffer pixels, whatever the scale.
        if (renderer_) SDL_RenderSetLogicalSize(renderer_, frameWidth, frameHeight);
        textureW_ = frameWidth;
        textureH_ = frameHeight;
        // The program draws its own cursor in graphics modes.
        SDL_ShowCursor(VideoIsTextMode() ? SDL_ENABLE : SDL_DISABLE);
    }

    void Pump(bool idle) override {
        SDL_Event e;
        bool any = false;
        while (SDL_PollEvent(&e)) {
            any = true;
            Handle(e);
        }
        FlushKeypadKey();
        InputHostShiftFlags(ShiftFlagsOf(SDL_GetModState()));
        if (idle && !any && ++idlePolls_ >= 16) {
            idlePolls_ = 0;
            SDL_Delay(1);   // a polling loop with nothing to do yields the processor
        } else if (any) {
            idlePolls_ = 0;
        }
    }

    void Present(const uint32_t* rgb, int frameWidth, int frameHeight) override {
        if (!renderer_ || !texture_ || frameWidth != textureW_ || frameHeight != textureH_) return;
        SDL_UpdateTexture(texture_, nullptr, rgb, frameWidth * 4);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void WarpPointer(int32_t x, int32_t y) override {
        if (!window_) return;
        // Motion already queued would move the pointer back where it was.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_MOUSEMOTION);
        SDL_WarpMouseInWindow(window_, static_cast<int>((x + 0.5) * scale_), static_cast<int>((y + 0.5) * scale_));
    }

    uint64_t Milliseconds() override { return SDL_GetTicks64() - start_; }
    void Sleep(uint32_t milliseconds) override { SDL_Delay(milliseconds); }

    void Tone(uint32_t frequencyHz, uint32_t milliseconds) override {
        if (OpenAudio() && frequencyHz > 0) {
            std::vector<int16_t> samples(static_cast<size_t>(audioRate_) * milliseconds / 1000);
            const double period = static_cast<double>(audioRate_) / frequencyHz;
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = std::fmod(static_cast<double>(i), period) < period / 2 ? ToneAmplitude : -ToneAmplitude;
            SDL_QueueAudio(audio_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
        }
        // Blocks for the tone's length as the speaker loop did, events still flowing.
        const uint64_t end = Milliseconds() + milliseconds;
        while (Milliseconds() < end) {
            Pump(false);
            SDL_Delay(std::min<uint64_t>(5, end - Milliseconds()));
        }
    }

    void TextOutput(const char* text) override {
        std::fputs(Cp437ToUtf8(text).c_str(), stdout);
        std::fflush(stdout);
    }

private:
    void Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT:   // the window's close button (it is the only window)
            InputHostCloseRequest();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) VideoMarkDirty();
            break;
        case SDL_MOUSEMOTION:
            InputHostMouseMove(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            uint32_t button = e.button.button == SDL_BUTTON_LEFT    ? 1
                              : e.button.button == SDL_BUTTON_RIGHT ? 2
                              : e.button.button == SDL_BUTTON_MIDDLE ? 4
                                                                     : 0;
            if (button) {
                InputHostMouseMove(e.button.x, e.button.y);
                InputHostMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        }
        case SDL_KEYDOWN: {
            const uint8_t flags = ShiftFlagsOf(e.key.keysym.mod);
            InputHostShiftFlags(flags);
            // The text of a keystroke made with Ctrl or left Alt held is no
            // character (the key gave its own bytes), even when the events
            // are handled after the modifier's release.
            modifiedKeystroke_ = (e.key.keysym.mod & (KMOD_CTRL | KMOD_LALT)) != 0;
            const SDL_Keycode sym = e.key.keysym.sym;
            int key = KeyOf(sym);
            if (key < 0) break;
            // Characters come as text input unless Ctrl or Alt changes them.
            const bool character = key < 0x100;
            if (character && !(flags & (ShiftCtrl | ShiftAlt))) break;
            FlushKeypadKey();
            uint8_t bytes[2];
            int n = TranslateHostKey(key, flags, bytes);
            if (n == 0) break;
            // A keypad key gives its digit (as text input, with Num Lock on)
            // or its cursor key, never both: with Num Lock on the digit
            // alone; else the cursor key waits for the end of the events of
            // this keystroke, and a digit among them drops it.
            if (IsKeypadDigit(sym) && !(flags & (ShiftCtrl | ShiftAlt))) {
                if (e.key.keysym.mod & KMOD_NUM) break;
                keypadBytes_[0] = bytes[0];
                keypadBytes_[1] = bytes[1];
                keypadCount_ = n;
                break;
            }
            InputHostKeyBytes(bytes, n);
            break;
        }
        case SDL_KEYUP:
            InputHostShiftFlags(ShiftFlagsOf(e.key.keysym.mod));
            break;
        case SDL_TEXTINPUT: {
            const Uint16 mod = SDL_GetModState();
            const bool modified = modifiedKeystroke_;
            modifiedKeystroke_ = false;
            if (modified || (mod & (KMOD_CTRL | KMOD_LALT))) break;
            const char c = e.text.text[0];
            if (keypadCount_ && ((c >= '0' && c <= '9') || c == '.' || c == ',') && e.text.text[1] == '\0')
                keypadCount_ = 0;   // the keypad gave its digit
            FlushKeypadKey();
            std::vector<uint8_t> bytes = Utf8ToCp437(e.text.text);
            if (!bytes.empty()) InputHostKeyBytes(bytes.data(), static_cast<int>(bytes.size()));
            break;
        }
        default:
            break;
        }
    }

    bool modifiedKeystroke_ = false;   // the last key down came with Ctrl or left Alt

    // The cursor key of a keypad key whose keystroke gave no digit.
    void FlushKeypadKey() {
        if (keypadCount_) InputHostKeyBytes(keypadBytes_, keypadCount_);
        keypadCount_ = 0;
    }

    bool OpenAudio() {
        if (audioTried_) return audio_ != 0;
        audioTried_ = true;
        SilenceAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec want{}, have{};
        want.freq = AudioRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (!audio_) return false;
        audioRate_ = have.freq;
        SDL_PauseAudioDevice(audio_, 0);
        return true;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    double scale_ = 1;
    uint8_t keypadBytes_[2] = {0, 0};
    int keypadCount_ = 0;
    uint64_t start_ = 0;
    int idlePolls_ = 0;
    bool audioTried_ = false;
    SDL_AudioDeviceID audio_ = 0;
    int audioRate_ = AudioRate;
};

}  // namespace

Display* CreateSdlDisplay() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");   // SIGINT stays the program's business
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return nullptr;
    }
    return new SdlDisplay();
}
