#pragma once
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

// Numbers in the ad lists (frequencies, colours): decimal, or hexadecimal after "0x", with the
// fraction dropped toward zero. A text that is empty or not a number gives 0; a negative number
// stays negative; one beyond the range of int is clamped.
struct ZOLK_AdListNumbers {
    static int parse(const std::string& text) {
        std::size_t start = 0, end = text.size();
        auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
        while (start < end && blank(text[start])) ++start;
        while (end > start && blank(text[end - 1])) --end;
        if (start == end) return 0;
        std::string body = text.substr(start, end - start);
        bool negative = false;
        std::size_t i = 0;
        if (body[0] == '-' || body[0] == '+') {
            negative = body[0] == '-';
            i = 1;
        }
        if (body.size() > i + 2 && body[i] == '0' && (body[i + 1] == 'x' || body[i + 1] == 'X')) {
            long long value = 0;
            for (std::size_t k = i + 2; k < body.size(); ++k) {
                char c = body[k];
                int d = c >= '0' && c <= '9' ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
                if (d < 0) return 0;
                if (value < (1LL << 40)) value = value * 16 + d;
            }
            return clamp(negative ? -double(value) : double(value));
        }
        // Decimal with an optional fraction and exponent, the whole text (no hex floats, no "inf").
        for (char c : body)
            if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return 0;
        char* stop = nullptr;
        errno = 0;
        double value = std::strtod(body.c_str(), &stop);
        if (stop != body.c_str() + body.size() || std::isnan(value)) return 0;
        return clamp(value);
    }

private:
    static int clamp(double value) {
        if (value >= double(INT_MAX)) return INT_MAX;
        if (value <= double(INT_MIN)) return INT_MIN;
        return int(std::trunc(value));
    }
};
