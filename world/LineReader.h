#pragma once
// Reads a game-data text file line by line through Allegro's current file interface, into a
// fixed-size buffer as the game always has: a line longer than the buffer is read as several
// lines (logged, so that a data author finds it). A UTF-8 byte-order mark at the start of the
// file is skipped. A line's tag is its first word; a value stands alone on the line after its tag.
#include <allegro5/allegro.h>

#include <cstdint>
#include <string>
#include <vector>

class LineReader {
  public:
    std::string fileName;
    std::string line; // the line read last, line end included
    int32_t lineNumber = 0;
    bool oversized = false; // reading stopped at the line limit

    // Opens the file in mode "r"; isOpen() tells whether that worked. Reading stops after maxLines
    // lines and, when maxBytes is above 0, before a line that starts at or past byte maxBytes (a
    // line that starts before it is read whole).
    LineReader(const std::string& name, int bufferBytes, int maxLines, int64_t maxBytes = 0);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool isOpen() const { return file != nullptr; }
    // Reads the next line. False at the end of the file (line is then empty) and once maxLines
    // lines or maxBytes bytes have been read (logged once).
    bool next();
    // Back to the first line.
    void rewind();
    // The first word of the current line ("" for a blank line).
    const std::string& tag() const { return currentTag; }
    // Reads the next line as a decimal number (leading blanks skipped, reading stops at the first
    // character that is not part of the number). False, with a log line naming the record, when
    // the file ends or the line holds no number.
    bool readNumber(const char* record, int32_t& value);
    // Reads the next line's first word. False, logged, when the file ends or the line is blank.
    bool readWord(const char* record, std::string& word);
    // Reads the next line whole. False, logged, at the end of the file.
    bool readText(const char* record, std::string& text);
    // Logs that a record of this file was refused, naming the line.
    void refuse(const char* record, const std::string& why) const;

  private:
    bool atEnd();
    std::string currentTag;
    ALLEGRO_FILE* file = nullptr;
    std::vector<char> buffer; // the fixed line buffer
    int maxLines;
    int64_t maxBytes;
    bool continuing = false; // the line read last was cut at the buffer's end
    // The file's position when it was last asked for, and the lines read since: each line takes
    // at most a buffer's length, so the position is asked for only when that could reach maxBytes.
    int64_t checkedAt = 0;
    int64_t linesSinceCheck = 0;
    bool pastByteLimit();
};

// A decimal number at the start of s, as a string stream reads it. False when there is none or it
// does not fit 32 bits.
bool parseNumber(const std::string& s, int32_t& value);
// The first word of s, or "".
std::string firstWord(const std::string& s);
