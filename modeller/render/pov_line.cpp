/*
 * Carries the modeller's text to a POV-Ray file and makes numbers and paths fit to be printed
 * there. A line is laid out in room got from PovLineRoom and handed over with PovCommitLine, so it
 * lands either in the open PovScratch or in one shared buffer that goes on to stdio. PovScratch
 * fills chunks, moves them to a temporary file at its memory limit, and CopyTo joins both parts in
 * order. The path functions turn DOS paths into what POV-Ray is given and keep the first offender
 * of each kind for the writers' boxes.
 */
#include "modeller/render/pov_line.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include <sys/types.h>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/text_file.h"
#include "platform/dos.h"
#include "shared/pov_paths.h"
#include "shared/text_format.h"

uint8_t PovOutputDialect = PovDialect37;
uint8_t SoftTabWidth = 2;
const char DisplayCardLetters[] = "0123456789ABCDEFGHI";

// The search is case-sensitive and gives the position in the string: '7' is 7, 'A' is 10, 'a' is
// -1.
int DisplayCardIndex(char letter) {
    for (int i = 0; DisplayCardLetters[i] != '\0'; ++i)
        if (DisplayCardLetters[i] == letter) return i;
    return -1;
}

// ---- Where lines go ------------------------------------------------------------

PovScratch* OpenPovScratch = nullptr;

namespace {

size_t ScratchMemoryLimit = size_t{16} << 20;
TextBuffer LineBuffer;   // a line bound for a stdio file

// The text with every "\n" as CR LF, to the file.
void WriteCrLf(FILE* file, const char* text, size_t n) {
    // Each line end grows by one byte, so the ends are counted before room is asked for: "a\nb\n"
    // has 4 characters and needs 6.
    size_t ends = 0;
    for (size_t k = 0; k < n; ++k) ends += text[k] == '\n' ? 1 : 0;
    char* to = PovLineRoom(file, n + ends);
    for (size_t k = 0; k < n; ++k) {
        if (text[k] == '\n') *to++ = '\r';
        *to++ = text[k];
    }
    PovCommitLine(file, to);
}

}  // namespace

// One buffer serves every stdio file, so a line has to be committed before room for the next is
// asked for; the next call clears it.
char* PovLineBuffer(size_t n) {
    LineBuffer.Clear();
    return LineBuffer.Reserve(n);
}

void PovWriteLineBuffer(FILE* file, const char* end) {
    const size_t n = static_cast<size_t>(end - LineBuffer.Data());
    if (n > 0) fwrite_unlocked(LineBuffer.Data(), 1, n, file);
}

// Each scratch copies the limit when it is constructed, so a change leaves one that is already
// open as it was.
void SetPovScratchMemoryLimit(size_t bytes) { ScratchMemoryLimit = bytes; }

PovScratch::PovScratch() : limit_(ScratchMemoryLimit), outer_(OpenPovScratch) {
    cookie_io_functions_t io{};
    io.write = [](void* cookie, const char* data, size_t n) -> ssize_t {
        auto* scratch = static_cast<PovScratch*>(cookie);
        scratch->Append(data, n);
        return scratch->failed_ ? -1 : static_cast<ssize_t>(n);
    };
    file_ = fopencookie(this, "w", io);
    if (file_ == nullptr) return;
    // Unbuffered: stdio's writes and the line writers' reach the text in order.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    OpenPovScratch = this;
}

PovScratch::~PovScratch() {
    if (file_ != nullptr) {
        // The previous scratch becomes the target of the line writers again. When the FILE could
        // not be opened, the constructor never replaced the pointer and there is nothing to put
        // back.
        OpenPovScratch = outer_;
        std::fclose(file_);
    }
    if (spill_ != nullptr) std::fclose(spill_);
}

void PovScratch::Append(const char* data, size_t n) {
    char* to = Room(n);
    std::memcpy(to, data, n);
    Commit(to + n);
}

// The chunks are of 1 MB (less when the memory limit is lower); a line that
// does not fit the rest of one starts the next.
void PovScratch::NextChunk(size_t n) {
    if (at_ != nullptr) {
        chunks_[current_].used = static_cast<size_t>(at_ - chunks_[current_].data.get());
        held_ += chunks_[current_].used;
        ++current_;
    }
    // Just closed chunks count towards the limit. With the default of 16 MB and completely filled
    // 1 MB chunks, the spill comes when the sixteenth is closed.
    if (held_ >= limit_) Spill();
    const size_t standard = std::max<size_t>(64, std::min<size_t>(limit_, size_t{1} << 20));
    const size_t size = std::max(n, standard);
    // A spare chunk that is too small stays in the list behind the new one. Inserting moves the
    // owning pointers but not the text they point to.
    if (current_ == chunks_.size() || chunks_[current_].capacity < size) {
        Chunk chunk;
        chunk.data.reset(new char[size]);
        chunk.capacity = size;
        chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(current_), std::move(chunk));
    }
    at_ = chunks_[current_].data.get();
    end_ = at_ + chunks_[current_].capacity;
}

// The chunks filled so far go to the temporary file and are used again,
// from the first.
void PovScratch::Spill() {
    if (!failed_ && spill_ == nullptr) spill_ = std::tmpfile();
    if (spill_ == nullptr) failed_ = true;
    // NextChunk has already stepped current_ past the last filled chunk, so this loop reaches all
    // the text. After a failure the chunks are emptied all the same: writers still get room, and
    // failed_ records that text was lost.
    for (size_t c = 0; c < current_; ++c) {
        Chunk& chunk = chunks_[c];
        if (!failed_ && std::fwrite(chunk.data.get(), 1, chunk.used, spill_) != chunk.used) failed_ = true;
        chunk.used = 0;
    }
    current_ = 0;
    held_ = 0;
}

// The result covers the reading back of the temporary file; a caller learns from Failed() whether
// text was lost on the way in.
bool PovScratch::CopyTo(FILE* out) {
    if (at_ != nullptr) chunks_[current_].used = static_cast<size_t>(at_ - chunks_[current_].data.get());
    if (spill_ != nullptr) {
        // What is still in memory follows what went to the file.
        for (size_t c = 0; c <= current_ && c < chunks_.size(); ++c) {
            Chunk& chunk = chunks_[c];
            if (!failed_ && std::fwrite(chunk.data.get(), 1, chunk.used, spill_) != chunk.used) failed_ = true;
        }
        // C requires a flush or a reposition between writing to a stream and reading from it.
        if (std::fflush(spill_) != 0) failed_ = true;
        std::rewind(spill_);
        char buffer[65536];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, spill_)) > 0) std::fwrite(buffer, 1, got, out);
        return std::ferror(spill_) == 0;
    }
    // The second bound matters when nothing was written: current_ is 0 but there is no chunk.
    // Chunks after current_ are spare and hold no text of this scratch.
    for (size_t c = 0; c <= current_ && c < chunks_.size(); ++c) std::fwrite(chunks_[c].data.get(), 1, chunks_[c].used, out);
    return true;
}

// ---- Formatted lines ----------------------------------------------------------

void WritePovLine(FILE* file, uint8_t level, const char* format, ...) {
    if (file == nullptr) return;
    // The format is converted in a copy: the literals the writers pass are
    // read-only.
    char formatBuffer[256];
    std::string longFormat;
    const char* usedFormat = format;
    bool accented = false;
    for (const char* p = format; *p != '\0'; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) {
            accented = true;
            break;
        }
    if (accented) {
        size_t length = std::strlen(format);
        char* copy = formatBuffer;
        // A format of 255 characters still fits the array with its terminator; from 256 on the
        // string holds the copy.
        if (length >= sizeof formatBuffer) {
            longFormat.assign(format, length);
            copy = longFormat.data();
        } else {
            std::memcpy(formatBuffer, format, length + 1);
        }
        ConvertToLatin1(copy);
        usedFormat = copy;
    }

    const unsigned indent = PovIndent(level);
    TextBuffer line;
    line.Append(' ', indent);
    va_list args;
    va_start(args, format);
    AppendFormatV(line, usedFormat, args, true);   // zero written without a sign
    va_end(args);
    // Line ends are converted after formatting, so those inside an argument also become CR LF.
    if (line.Size() > 0) WriteCrLf(file, line.Data(), line.Size());
}

void WritePovText(FILE* file, const char* text) {
    if (file != nullptr && text != nullptr && *text != '\0') WriteCrLf(file, text, std::strlen(text));
}


double PovWithin(double value, double low, double high, double fallback) {
    if (!std::isfinite(value)) return fallback;
    return value < low ? low : value > high ? high : value;
}

double PovPositive(double value, double fallback) {
    if (!std::isfinite(value)) return fallback;
    return value > 0 ? value : 1e-6;
}

double PovSafeDivide(double numerator, double denominator) {
    if (!std::isfinite(denominator)) return 0.0;
    // 3 / 1e-9 is worked out as 3 / 1e-6, which gives 3000000. A zero of either sign counts as
    // positive.
    if (std::fabs(denominator) < 1e-6) denominator = denominator < 0 ? -1e-6 : 1e-6;
    return PovFinite(numerator / denominator);
}

namespace {
std::string pathTooLong, pathUnreadable;
}  // namespace

void BeginPovPathCheck() {
    pathTooLong.clear();
    pathUnreadable.clear();
}

const std::string& PovPathTooLong() { return pathTooLong; }
const std::string& PovPathUnreadable() { return pathUnreadable; }

bool CheckPovPathCharacters(const std::string& path) {
    // Read as unsigned, bytes from 0x80 up do not fall below 0x20, so accented letters pass.
    for (unsigned char c : path)
        if (c == '"' || c < 0x20 || c == 0x7F) {
            if (pathUnreadable.empty()) pathUnreadable = path;
            return false;
        }
    return true;
}

bool CheckPovPathLength(const std::string& path, size_t limit) {
    if (path.size() <= limit) return true;
    if (pathTooLong.empty()) pathTooLong = path;
    return false;
}

std::string PovUnreadablePathText() {
    std::string text;
    for (unsigned char c : pathUnreadable) {
        if (c < 0x20 || c == 0x7F) {
            text += '^';
            // A tab (9) is shown as "^I", since 9 + 64 is the code of 'I'; 0x7F becomes "^?".
            text += static_cast<char>(c == 0x7F ? '?' : c + '@');
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

std::string PovRunFolder() {
    std::string folder = Config.RaytracerPath;
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    std::string host;
    if (folder.empty() || !DosToHostPath(folder.c_str(), host, false)) return {};
    return host;
}

std::string PovOptionPath(const std::string& dosPath, size_t maxLength) {
    if (!PovIs37() || dosPath.empty()) return dosPath;
    std::string host;
    if (!DosToHostPath(dosPath.c_str(), host, false)) return dosPath;
    return PovPathFrom(host, PovRunFolder(), maxLength);
}

std::string PovFilePath(const std::string& dosPath) {
    // The checks look at the path as it will be written, which in the 3.7 form can be longer or
    // shorter than the DOS path.
    std::string written = PovOptionPath(dosPath, PovStringMax);
    CheckPovPathLength(written);
    CheckPovPathCharacters(written);
    return written;
}
