// Inside the font piece: lets the file loader record why a file failed.
#pragma once
#include <string>

void FontSetLastError(const std::string& fileName, const std::string& reason);
