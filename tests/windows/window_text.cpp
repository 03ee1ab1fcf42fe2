// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the text of a top-level window and of every control in it, as
// Windows hands it to any program that asks (WM_GETTEXT): one control a
// record, "class<TAB>visible<TAB>text", with the text's line breaks as
// "\n", in UTF-8. The window is the first visible top-level window whose
// title is the argument (spaces at its end aside). Exits with 1 when there
// is none, naming the visible windows on the error output.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring &text)
{
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), bytes, nullptr, nullptr);
    return result;
}

std::wstring textOf(HWND window)
{
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(size_t(length) + 1, L'\0');
    const LRESULT got = SendMessageW(window, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()));
    text.resize(size_t(got));
    return text;
}

void print(HWND window)
{
    wchar_t className[256] = {};
    GetClassNameW(window, className, 256);
    std::string text = utf8(textOf(window));
    std::string escaped;
    for (char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += ' ';
        else
            escaped += c;
    }
    std::printf("%s\t%d\t%s\n", utf8(className).c_str(), IsWindowVisible(window) ? 1 : 0, escaped.c_str());
}

BOOL CALLBACK printChild(HWND child, LPARAM)
{
    print(child);
    return TRUE;
}

struct Search
{
    const wchar_t *title;
    HWND found;
};

std::wstring trimmed(std::wstring text)
{
    while (!text.empty() && text.back() == L' ')
        text.pop_back();
    return text;
}

// A program may have hidden windows of the same title (NSIS has one), and
// a title may end in a space (NSIS' does).
BOOL CALLBACK findVisible(HWND window, LPARAM parameter)
{
    auto *search = reinterpret_cast<Search *>(parameter);
    if (IsWindowVisible(window) && trimmed(textOf(window)) == trimmed(search->title)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2)
        return 2;
    Search search {argv[1], nullptr};
    EnumWindows(findVisible, LPARAM(&search));
    HWND window = search.found;
    if (!window) {
        // What there is instead, for the test's report.
        EnumWindows(
            [](HWND w, LPARAM) -> BOOL {
                if (IsWindowVisible(w))
                    std::fprintf(stderr, "visible top-level window: \"%s\"\n", utf8(textOf(w)).c_str());
                return TRUE;
            },
            0);
        return 1;
    }
    print(window);
    EnumChildWindows(window, printChild, 0);
    std::fflush(stdout);
    return 0;
}
