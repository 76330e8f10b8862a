#pragma once

// The text of a PDF file as a reader sees it, through pdftotext (poppler-utils), so that a test
// checks what lands on the pages.

#include "testfiles.h"

#include <cstdio>
#include <string>
#include <vector>

// The PDF's text in UTF-8, each page ended by a form feed; empty when it cannot be read. With
// `layout`, the words of one line on the page stay on one line of the text.
inline std::string PdfText(const std::string& pdf, bool layout = false) {
    std::string quoted = "'";
    for (char c : pdf) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    quoted += '\'';
    const std::string options = layout ? "-layout -enc UTF-8 " : "-enc UTF-8 ";
    FILE* pipe = ::popen(("pdftotext " + options + quoted + " - 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return {};
    }
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        text.append(buffer, n);
    }
    return ::pclose(pipe) == 0 ? text : std::string();
}

// The text of each page.
inline std::vector<std::string> PdfPages(const std::string& pdf) {
    const std::string text = PdfText(pdf);
    std::vector<std::string> pages;
    for (size_t start = 0, feed; (feed = text.find('\f', start)) != std::string::npos;
         start = feed + 1) {
        pages.push_back(text.substr(start, feed - start));
    }
    return pages;
}
