#include "world/LineReader.h"

#include <cctype>
#include <iostream>

namespace {
const char* const UTF8_BOM = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
} // namespace

bool parseNumber(const std::string& s, int32_t& value) {
    // The way a string stream reads an int: blanks, an optional sign, digits up to the first
    // other character; a value beyond 32 bits is no number.
    size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    int64_t v = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        v = v * 10 + (s[i] - '0');
        if (v > static_cast<int64_t>(INT32_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    value = static_cast<int32_t>(v);
    return true;
}

std::string firstWord(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    size_t j = i;
    while (j < s.size() && !isBlank(s[j]))
        ++j;
    return s.substr(i, j - i);
}

LineReader::LineReader(const std::string& name, int bufferBytes_, int maxLines_, int64_t maxBytes_)
    : fileName(name), buffer(static_cast<size_t>(bufferBytes_ > 2 ? bufferBytes_ : 2), '\0'),
      maxLines(maxLines_), maxBytes(maxBytes_) {
    file = al_fopen(name.c_str(), "r");
}

LineReader::~LineReader() {
    if (file) al_fclose(file);
}

bool LineReader::next() {
    line.clear();
    currentTag.clear();
    if (!file || oversized) return false;
    if (lineNumber >= maxLines) {
        oversized = true;
        std::cout << fileName << " is longer than " << maxLines << " lines; the rest is not read\n";
        return false;
    }
    if (pastByteLimit()) {
        oversized = true;
        std::cout << fileName << " is larger than " << maxBytes << " bytes; the rest is not read\n";
        return false;
    }
    if (!al_fgets(file, buffer.data(), buffer.size())) return false;
    line = buffer.data();
    ++lineNumber;
    ++linesSinceCheck;
    // A line that fills the buffer without its end continues as the next line(s): say so once.
    bool cut = !line.empty() && line.back() != '\n' && line.size() + 1 >= buffer.size() && !atEnd();
    if (cut && !continuing)
        std::cout << fileName << " line " << lineNumber << " is longer than " << buffer.size() - 2
                  << " characters; its rest is read as the next line\n";
    // A byte-order mark some editors put at the start of a UTF-8 file is no part of the text.
    if (lineNumber == 1 && line.compare(0, 3, UTF8_BOM) == 0) line.erase(0, 3);
    continuing = cut;
    currentTag = firstWord(line);
    return true;
}

bool LineReader::pastByteLimit() {
    if (maxBytes <= 0) return false;
    // The file's position, not the text kept (a line of zero bytes reads as an empty string); asking
    // for it is a system call, so only when the lines read since could have reached the limit.
    const int64_t longestLine = static_cast<int64_t>(buffer.size()) - 1;
    if (checkedAt + linesSinceCheck * longestLine < maxBytes) return false;
    checkedAt = al_ftell(file);
    linesSinceCheck = 0;
    // A file that ends right at the limit is whole.
    return checkedAt < 0 || (checkedAt >= maxBytes && !atEnd());
}

bool LineReader::atEnd() {
    int c = al_fgetc(file);
    if (c == EOF) return true;
    al_fungetc(file, c);
    return false;
}

void LineReader::rewind() {
    if (file) al_fseek(file, 0, ALLEGRO_SEEK_SET);
    line.clear();
    currentTag.clear();
    lineNumber = 0;
    oversized = false;
    continuing = false;
    checkedAt = 0;
    linesSinceCheck = 0;
}

void LineReader::refuse(const char* record, const std::string& why) const {
    std::cout << fileName << " line " << lineNumber << ": " << record << " refused: " << why << "\n";
}

bool LineReader::readNumber(const char* record, int32_t& value) {
    if (!next()) {
        refuse(record, "the file ends inside it");
        return false;
    }
    if (!parseNumber(line, value)) {
        refuse(record, "\"" + firstWord(line) + "\" is not a number");
        return false;
    }
    return true;
}

bool LineReader::readWord(const char* record, std::string& word) {
    if (!next()) {
        refuse(record, "the file ends inside it");
        return false;
    }
    word = firstWord(line);
    if (word.empty()) {
        refuse(record, "its value line is blank");
        return false;
    }
    return true;
}

bool LineReader::readText(const char* record, std::string& text) {
    if (!next()) {
        refuse(record, "the file ends inside it");
        return false;
    }
    text = line;
    return true;
}
