// The log: "log.txt" in the current folder (or in the folder set with
// SetLogDirectory), one line appended per call, the file opened and closed
// each time so every line is on disk when the call returns.
//
// Failure lines are built only through the macros below, which give the
// system's format: severity, source path, ", ", line, ": ", message.
#pragma once

#include "container/LString.h"

// Appends the text and a line end. A null text writes nothing. Units 0..255
// are written as bytes of that value; units 0xFF80..0xFFFF (bytes widened by
// LString) as their low byte; any other unit as '?'.
void Log(const char16_t* apText);

// Log of the string's text: an empty string writes an empty line.
void Report(const LString& aText);

// Sets the folder that holds log.txt; the empty text means the current folder.
void SetLogDirectory(const LString& aFolder);

// Builds "<severity><file>, <line>: <message>" and hands it to Report.
void LReportFailure(const char16_t* apSeverity, const char* apFile, int aLine, const LString& aMessage);

// The same line built in a fixed buffer without allocating, for reports made
// while memory is short or the memory manager is not running.
void LReportFailureRaw(const char16_t* apSeverity, const char* apFile, int aLine, const char16_t* apMessage);

#define LERROR(message) ::LReportFailure(u"ERROR: ", __FILE__, __LINE__, (message))
#define LASSERT_FAILURE(message) ::LReportFailure(u"ASSERT FAILURE: ", __FILE__, __LINE__, (message))
#define LWARNING(message) ::LReportFailure(u"WARNING: ", __FILE__, __LINE__, (message))
#define LNOTE(message) ::LReportFailure(u"NOTE: ", __FILE__, __LINE__, (message))
