// Copies of texts made ready for drawing: the interface font shows Latin-1,
// window titles are upper case and control labels lower case (A-Z only).
// The caller's text is never changed.
#pragma once
#include <cstddef>

// Copies at most size - 1 bytes of source (null reads as "") and ends the copy.
void CopyText(char* destination, size_t size, const char* source);
// The copy converted to Latin-1.
void CopyLatin1(char* destination, size_t size, const char* source);
// The copy converted to Latin-1 and lower-cased (labels).
void CopyLabel(char* destination, size_t size, const char* source);
// The copy upper-cased (a-z only) and converted to Latin-1 (window titles).
void CopyTitle(char* destination, size_t size, const char* source);
