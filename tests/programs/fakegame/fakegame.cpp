// SPDX-FileCopyrightText: 2026 interiortest developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Stands in for the game in tests: appends a record of how it was started
// (its working directory and its arguments; on Windows also the whole
// command line as received, before the C runtime splits it) to
// fakegame-record.txt in its working directory, and exits at once.

#include <cstdio>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

std::string utf8(const std::u8string& text)
{
    return std::string(text.begin(), text.end());
}

#ifdef _WIN32
std::string utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}
#endif

int record(const std::string& arguments)
{
    // A test may already have removed the folder it started the game in.
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    if (error)
        return 1;
    std::string text = "cwd=" + utf8(cwd.u8string()) + "\n";
    text += arguments;
    text += "end\n";
    // One write per record, so that two games started together do not mix
    // their lines.
    std::FILE* file = std::fopen("fakegame-record.txt", "ab");
    if (!file)
        return 1;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written ? 0 : 1;
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv)
{
    std::string arguments = "cmdline=" + utf8(GetCommandLineW()) + "\n";
    for (int i = 1; i < argc; ++i)
        arguments += "arg=" + utf8(argv[i]) + "\n";
    return record(arguments);
}
#else
int main(int argc, char** argv)
{
    std::string arguments;
    for (int i = 1; i < argc; ++i)
        arguments += std::string("arg=") + argv[i] + "\n";
    return record(arguments);
}
#endif
