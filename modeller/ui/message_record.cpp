// The record of message boxes shown, for tests and scripted runs.
#include <cstdio>
#include <cstring>

#include "modeller/ui/window.h"

int MessageBoxAutoAnswer = -1;

namespace {
constexpr int kRecordCapacity = 64;
RecordedMessage records[kRecordCapacity];
int recordCount = 0;  // total recorded; the ring keeps the last kRecordCapacity
}  // namespace

void RecordMessage(const char* text, uint8_t buttons, bool error) {
    RecordedMessage& r = records[recordCount % kRecordCapacity];
    std::snprintf(r.text, sizeof r.text, "%s", text);
    r.buttons = buttons;
    r.error = error;
    ++recordCount;
}

int RecordedMessageCount() { return recordCount < kRecordCapacity ? recordCount : kRecordCapacity; }

const RecordedMessage& RecordedMessageAt(int index) {
    int first = recordCount < kRecordCapacity ? 0 : recordCount - kRecordCapacity;
    return records[(first + index) % kRecordCapacity];
}

void ClearRecordedMessages() { recordCount = 0; }
