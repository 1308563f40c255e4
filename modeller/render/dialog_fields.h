// Numbers in the edit fields of the render dialogs: shown with a format,
// read back with a check. A field that holds no number (or one out of its
// range) is refused with a message naming it; the dialog then stays open.
#pragma once
#include <cstdint>

// Defines edit field `id` holding the value printed with the format.
void DefineNumberField(int id, int32_t x, int32_t y, const char* label, const char* format, double value,
                       uint8_t width, const char* help);
void DefineIntegerField(int id, int32_t x, int32_t y, const char* label, int32_t value, uint8_t width,
                        const char* help);
// Rewrites the field's text and draws it.
void SetNumberField(int id, const char* format, double value);

// The field's decimal number; false after the error box when the text is
// not a finite number (blanks around it are allowed).
bool ReadFloatField(int id, float& value);
bool ReadDoubleField(int id, double& value);
// The field's decimal number within low..high; false after the error box.
bool ReadFloatFieldWithin(int id, float low, float high, float& value);
// The field's whole number within low..high; false after the error box.
bool ReadIntegerField(int id, int32_t low, int32_t high, int32_t& value);

