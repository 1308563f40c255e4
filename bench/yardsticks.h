// Yardsticks for the writer and reader benchmarks: the same numbers a writer
// made, made again by std::to_chars alone and written to a file; and a
// std::from_chars pass over every token of a file.
#pragma once
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "shared/text_format.h"

// Seconds spent in `work`.
template <typename Work>
double Seconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The numbers `write` formats, as the shared formatter saw them.
template <typename Write>
std::vector<FormattedNumber> NumbersOf(Write&& write) {
    std::vector<FormattedNumber> numbers;
    TestRecordFormattedNumbers(&numbers);
    write();
    TestRecordFormattedNumbers(nullptr);
    return numbers;
}

// Each number by std::to_chars with its conversion and precision, a blank
// after it, into a 64 KB buffer written to `path` whenever it fills; the
// file is flushed to the disk at the end, as a scene save does.
inline size_t ToCharsPass(const std::vector<FormattedNumber>& numbers, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    std::vector<char> buffer(65536);
    size_t used = 0, total = 0;
    for (const FormattedNumber& n : numbers) {
        if (buffer.size() - used < 400) {
            std::fwrite(buffer.data(), 1, used, file);
            total += used;
            used = 0;
        }
        if (n.conversion == 'd') {
            used = static_cast<size_t>(
                std::to_chars(buffer.data() + used, buffer.data() + buffer.size(), static_cast<long long>(n.value)).ptr -
                buffer.data());
            buffer[used++] = ' ';
            continue;
        }
        const char c = n.conversion | 0x20;
        const std::chars_format format = c == 'f' ? std::chars_format::fixed
                                         : c == 'e' ? std::chars_format::scientific
                                                    : std::chars_format::general;
        char* end = std::to_chars(buffer.data() + used, buffer.data() + buffer.size(), n.value, format,
                                  n.precision < 0 ? 6 : n.precision).ptr;
        used = static_cast<size_t>(end - buffer.data());
        buffer[used++] = ' ';
    }
    std::fwrite(buffer.data(), 1, used, file);
    std::fflush(file);
    fsync(fileno(file));
    std::fclose(file);
    return total + used;
}

// The file read in 64 KB blocks, every token between blanks and line ends
// given to std::from_chars as a float. Returns the tokens read as numbers.
inline size_t FromCharsPass(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    std::vector<char> buffer(65536 + 256);
    size_t carried = 0, numbers = 0;
    float sink = 0;
    for (;;) {
        const size_t got = std::fread(buffer.data() + carried, 1, 65536, file);
        const size_t size = carried + got;
        size_t start = 0, k = 0;
        for (; k < size; ++k) {
            const char c = buffer[k];
            if (c != ' ' && c != '\r' && c != '\n') continue;
            if (k > start) {
                float v;
                if (std::from_chars(buffer.data() + start, buffer.data() + k, v).ec == std::errc()) ++numbers, sink += v;
            }
            start = k + 1;
        }
        carried = size - start;
        if (carried > 256) carried = 0;   // a token too long for a number
        for (size_t i = 0; i < carried; ++i) buffer[i] = buffer[start + i];
        if (got == 0) break;
    }
    std::fclose(file);
    return numbers + (sink == 12345.0f ? 1 : 0);
}

// The counters of a run timed beside its yardstick: each one's time per
// iteration and their ratio.
inline void ReportBeside(benchmark::State& state, const char* work, double workSeconds, const char* yardstick,
                         double yardstickSeconds, size_t numbers) {
    const double n = static_cast<double>(state.iterations());
    state.counters[std::string(work) + " ms"] = workSeconds / n * 1e3;
    state.counters[std::string(yardstick) + " ms"] = yardstickSeconds / n * 1e3;
    state.counters["ratio"] = workSeconds / yardstickSeconds;
    state.counters["numbers"] = static_cast<double>(numbers);
}
