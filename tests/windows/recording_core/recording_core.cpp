// SPDX-License-Identifier: GPL-3.0-or-later
// A test stand-in for UI Automation's core, loaded by Qt's Windows plugin in
// place of the system's (it is named uiautomationcore.dll and put beside the
// program: Qt 6.8 built with MinGW loads it with LoadLibraryA, which looks in
// the program's folder first).
//
// It exports only what Qt's plugin and the program look up by name. Each
// call is passed on to the real core from the system folder when that one
// can be loaded, so that a real client in another process still reaches
// Qt's provider; UiaClientsAreListening always says yes.
//
// With KWENTRA_UIA_RECORD set to a folder, it
//   - appends every event Qt raises to events.jsonl in that folder, one JSON
//     object a line, with the element's name and control type asked of the
//     provider that raised it;
//   - answers commands as a client would, through the provider's own COM
//     interfaces: the test writes a line "N COMMAND" to a file named cmd
//     (by renaming, so that it is whole), and the answer, "N" on the first
//     line and a JSON object on the second, comes in a file named answer.
//     Commands: "focus" dumps the focused element of the active window.
// The commands are read by a thread of this DLL and carried out on the
// thread that first called into it (Qt's GUI thread, where its providers
// live) through a message-only window.
#include <windows.h>
#include <ole2.h>
#include <uiautomation.h>

#include "../Json.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using ReturnRawFn = LRESULT(WINAPI *)(HWND, WPARAM, LPARAM, IRawElementProviderSimple *);
using HostFn = HRESULT(WINAPI *)(HWND, IRawElementProviderSimple **);
using RaiseFn = HRESULT(WINAPI *)(IRawElementProviderSimple *, EVENTID);
using RaisePropertyFn = HRESULT(WINAPI *)(IRawElementProviderSimple *, PROPERTYID, VARIANT, VARIANT);
using RaiseNotificationFn = HRESULT(WINAPI *)(IRawElementProviderSimple *, NotificationKind, NotificationProcessing,
                                              BSTR, BSTR);

struct RealCore
{
    ReturnRawFn returnRaw = nullptr;
    HostFn host = nullptr;
    RaiseFn raise = nullptr;
    RaisePropertyFn raiseProperty = nullptr;
    RaiseNotificationFn raiseNotification = nullptr;
};

HMODULE self = nullptr;
std::wstring folder;
std::mutex logMutex;
HWND commandWindow = nullptr;
constexpr UINT CommandMessage = WM_APP + 1;
// While the core asks a window for its root provider itself, the answer
// stays here and is not passed on.
IRawElementProviderSimple *captured = nullptr;
bool capturing = false;
// Host providers handed out, by address, with their windows.
std::map<IRawElementProviderSimple *, HWND> hostWindows;

const RealCore &real()
{
    static const RealCore core = [] {
        RealCore c;
        wchar_t path[MAX_PATH];
        const UINT length = GetSystemDirectoryW(path, MAX_PATH);
        if (length == 0 || length > MAX_PATH - 30)
            return c;
        const std::wstring file = std::wstring(path, length) + L"\\uiautomationcore.dll";
        HMODULE dll = LoadLibraryW(file.c_str());
        if (dll == self) {
            // A loader that hands back the module of the same name: the
            // system's core under a name of its own.
            wchar_t temporary[MAX_PATH];
            const DWORD size = GetTempPathW(MAX_PATH, temporary);
            const std::wstring copy = std::wstring(temporary, size) + L"kwentra-system-uiacore.dll";
            dll = CopyFileW(file.c_str(), copy.c_str(), FALSE) ? LoadLibraryW(copy.c_str()) : nullptr;
        }
        if (!dll || dll == self)
            return c;
        auto get = [dll](const char *name) { return reinterpret_cast<void *>(GetProcAddress(dll, name)); };
        c.returnRaw = reinterpret_cast<ReturnRawFn>(get("UiaReturnRawElementProvider"));
        c.host = reinterpret_cast<HostFn>(get("UiaHostProviderFromHwnd"));
        c.raise = reinterpret_cast<RaiseFn>(get("UiaRaiseAutomationEvent"));
        c.raiseProperty = reinterpret_cast<RaisePropertyFn>(get("UiaRaiseAutomationPropertyChangedEvent"));
        c.raiseNotification = reinterpret_cast<RaiseNotificationFn>(get("UiaRaiseNotificationEvent"));
        return c;
    }();
    return core;
}

// --- Asking a provider, as a client does ------------------------------------

std::string property(IRawElementProviderSimple *element, PROPERTYID id)
{
    VARIANT value;
    VariantInit(&value);
    const HRESULT result = element->GetPropertyValue(id, &value);
    std::string out = SUCCEEDED(result) ? json(value) : hresult(result);
    VariantClear(&value);
    return out;
}

template<typename Interface> Interface *pattern(IRawElementProviderSimple *element, PATTERNID id, REFIID iid)
{
    IUnknown *unknown = nullptr;
    if (FAILED(element->GetPatternProvider(id, &unknown)) || !unknown)
        return nullptr;
    Interface *result = nullptr;
    unknown->QueryInterface(iid, reinterpret_cast<void **>(&result));
    unknown->Release();
    return result;
}

std::string rangeText(ITextRangeProvider *range)
{
    BSTR text = nullptr;
    if (FAILED(range->GetText(-1, &text)))
        return {};
    std::string result = utf8(text);
    SysFreeString(text);
    return result;
}

std::string expanded(ITextRangeProvider *caret, TextUnit unit)
{
    ITextRangeProvider *range = nullptr;
    if (FAILED(caret->Clone(&range)) || !range)
        return "null";
    range->ExpandToEnclosingUnit(unit);
    std::string text = quoted(rangeText(range));
    range->Release();
    return text;
}

// The rectangle (left, top, width, height) of the character at `offset`,
// from the rectangles the provider gives for a one-character range (NaN
// when it gives none).
struct Rect
{
    double values[4] = {NAN, NAN, NAN, NAN};
};

Rect characterRect(ITextRangeProvider *document, int offset)
{
    Rect rect;
    ITextRangeProvider *range = nullptr;
    if (FAILED(document->Clone(&range)) || !range)
        return rect;
    int moved = 0;
    range->ExpandToEnclosingUnit(TextUnit_Character);
    range->Move(TextUnit_Character, offset, &moved);
    SAFEARRAY *rects = nullptr;
    if (SUCCEEDED(range->GetBoundingRectangles(&rects)) && rects) {
        LONG high = -1;
        SafeArrayGetUBound(rects, 1, &high);
        for (LONG index = 0; index < 4 && high >= 3; ++index)
            SafeArrayGetElement(rects, &index, &rect.values[index]);
        SafeArrayDestroy(rects);
    }
    range->Release();
    return rect;
}

double characterTop(ITextRangeProvider *document, int offset) { return characterRect(document, offset).values[1]; }

// The text pattern at the caret: the caret's offset and the character, word
// and line around it as the provider expands them, and the line as it is on
// the screen, from the characters' own rectangles: the run of characters
// around the caret whose top is the caret character's.
std::string textAtCaret(ITextProvider *text)
{
    Object out;
    SAFEARRAY *selection = nullptr;
    HRESULT result = text->GetSelection(&selection);
    if (FAILED(result) || !selection)
        return out.raw("error", hresult(result)).str();
    LONG high = -1;
    SafeArrayGetUBound(selection, 1, &high);
    ITextRangeProvider *caret = nullptr;
    if (high >= 0) {
        LONG index = 0;
        IUnknown *unknown = nullptr;
        SafeArrayGetElement(selection, &index, &unknown);
        if (unknown) {
            unknown->QueryInterface(IID_ITextRangeProvider, reinterpret_cast<void **>(&caret));
            unknown->Release();
        }
    }
    SafeArrayDestroy(selection);
    ITextRangeProvider *document = nullptr;
    text->get_DocumentRange(&document);
    if (!caret || !document) {
        if (caret)
            caret->Release();
        if (document)
            document->Release();
        return out.raw("error", "\"no caret range or no document range\"").str();
    }
    int offset = 0;
    document->CompareEndpoints(TextPatternRangeEndpoint_Start, caret, TextPatternRangeEndpoint_Start, &offset);
    offset = -offset;
    BSTR all = nullptr;
    document->GetText(-1, &all);
    const std::wstring whole = all ? std::wstring(all, SysStringLen(all)) : std::wstring();
    SysFreeString(all);
    out.number("caret", offset).number("length", long(whole.size()));
    out.raw("selection", quoted(rangeText(caret)));
    out.raw("character", expanded(caret, TextUnit_Character));
    out.raw("word", expanded(caret, TextUnit_Word));
    out.raw("line", expanded(caret, TextUnit_Line));
    // A line on the screen never runs over a line break: the caret's
    // paragraph bounds the search, its own line break ends the line.
    const int count = int(whole.size());
    const int at = offset < count ? offset : count;
    const size_t before = at > 0 ? whole.rfind(L'\n', size_t(at - 1)) : std::wstring::npos;
    const int first = before == std::wstring::npos ? 0 : int(before) + 1;
    const size_t after = whole.find(L'\n', size_t(at));
    const int end = after == std::wstring::npos ? count : int(after); // the paragraph's line break, or the end
    const int tail = after == std::wstring::npos ? 0 : 1;
    if (end == first) {
        out.number("visual_line_start", first).raw("visual_line", quoted(utf8(whole.data() + first, tail)));
    } else {
        const int probe = at < end ? at : end - 1;
        const Rect rect = characterRect(document, probe);
        const double top = rect.values[1];
        out.raw("character_rect",
                "[" + std::to_string(long(rect.values[0])) + "," + std::to_string(long(top)) + "," +
                    std::to_string(long(rect.values[2])) + "," + std::to_string(long(rect.values[3])) + "]");
        if (!std::isnan(top)) {
            // Tops grow with the offset in a text without right-to-left
            // runs, so both ends of the caret's line are found by halving.
            int low = first, high = probe; // the first offset whose top is `top`
            while (low < high) {
                const int middle = (low + high) / 2;
                if (characterTop(document, middle) < top - 1)
                    low = middle + 1;
                else
                    high = middle;
            }
            const int start = low;
            low = probe;
            high = end - 1; // the last offset whose top is `top`
            while (low < high) {
                const int middle = (low + high + 1) / 2;
                if (characterTop(document, middle) > top + 1)
                    high = middle - 1;
                else
                    low = middle;
            }
            const int stop = low + 1 == end ? end + tail : low + 1;
            out.number("visual_line_start", start).number("visual_line_top", long(top));
            out.raw("visual_line", quoted(utf8(whole.data() + start, stop - start)));
        }
    }
    caret->Release();
    document->Release();
    return out.str();
}

std::string runtimeId(IRawElementProviderFragment *fragment)
{
    SAFEARRAY *id = nullptr;
    if (!fragment || FAILED(fragment->GetRuntimeId(&id)) || !id)
        return "null";
    VARIANT value;
    VariantInit(&value);
    V_VT(&value) = VT_ARRAY | VT_I4;
    V_ARRAY(&value) = id;
    std::string out = json(value);
    VariantClear(&value);
    return out;
}

std::string brief(IRawElementProviderSimple *element)
{
    return Object()
        .raw("name", property(element, UIA_NamePropertyId))
        .raw("type", property(element, UIA_ControlTypePropertyId))
        .str();
}

std::string describe(IRawElementProviderSimple *element)
{
    Object out;
    out.raw("name", property(element, UIA_NamePropertyId));
    out.raw("type", property(element, UIA_ControlTypePropertyId));
    out.raw("framework", property(element, UIA_FrameworkIdPropertyId));
    out.raw("has_focus", property(element, UIA_HasKeyboardFocusPropertyId));
    out.raw("enabled", property(element, UIA_IsEnabledPropertyId));
    out.raw("help", property(element, UIA_HelpTextPropertyId));
    out.raw("description", property(element, UIA_FullDescriptionPropertyId));
    out.raw("level", property(element, UIA_LevelPropertyId));
    out.raw("position", property(element, UIA_PositionInSetPropertyId));
    out.raw("size", property(element, UIA_SizeOfSetPropertyId));
    out.raw("aria", property(element, UIA_AriaPropertiesPropertyId));
    out.raw("is_dialog", property(element, 30174)); // UIA_IsDialogPropertyId
    IRawElementProviderFragment *fragment = nullptr;
    element->QueryInterface(IID_IRawElementProviderFragment, reinterpret_cast<void **>(&fragment));
    out.raw("runtime_id", runtimeId(fragment));
    if (fragment) {
        IRawElementProviderFragment *parent = nullptr;
        if (SUCCEEDED(fragment->Navigate(NavigateDirection_Parent, &parent)) && parent) {
            IRawElementProviderSimple *simple = nullptr;
            parent->QueryInterface(IID_IRawElementProviderSimple, reinterpret_cast<void **>(&simple));
            if (simple) {
                out.raw("parent", brief(simple));
                simple->Release();
            }
            parent->Release();
        }
        fragment->Release();
    }
    if (auto *expand =
            pattern<IExpandCollapseProvider>(element, UIA_ExpandCollapsePatternId, IID_IExpandCollapseProvider)) {
        ExpandCollapseState state = ExpandCollapseState_LeafNode;
        const HRESULT result = expand->get_ExpandCollapseState(&state);
        out.raw("expand_collapse", SUCCEEDED(result) ? std::to_string(int(state)) : hresult(result));
        expand->Release();
    }
    if (auto *item = pattern<ISelectionItemProvider>(element, UIA_SelectionItemPatternId, IID_ISelectionItemProvider)) {
        BOOL selected = FALSE;
        if (SUCCEEDED(item->get_IsSelected(&selected)))
            out.boolean("selected", selected);
        item->Release();
    }
    if (auto *window = pattern<IWindowProvider>(element, UIA_WindowPatternId, IID_IWindowProvider)) {
        BOOL modal = FALSE;
        WindowVisualState visual = WindowVisualState_Normal;
        Object w;
        if (SUCCEEDED(window->get_IsModal(&modal)))
            w.boolean("modal", modal);
        if (SUCCEEDED(window->get_WindowVisualState(&visual)))
            w.number("visual_state", visual);
        out.raw("window", w.str());
        window->Release();
    }
    if (auto *value = pattern<IValueProvider>(element, UIA_ValuePatternId, IID_IValueProvider)) {
        BSTR text = nullptr;
        BOOL readOnly = FALSE;
        Object v;
        if (SUCCEEDED(value->get_Value(&text)))
            v.text("value", utf8(text));
        SysFreeString(text);
        if (SUCCEEDED(value->get_IsReadOnly(&readOnly)))
            v.boolean("read_only", readOnly);
        out.raw("value", v.str());
        value->Release();
    }
    if (auto *text = pattern<ITextProvider>(element, UIA_TextPatternId, IID_ITextProvider)) {
        out.raw("text", textAtCaret(text));
        text->Release();
    }
    return out.str();
}

// The root provider Qt gives for a window, asked for as a client's core asks:
// WM_GETOBJECT with UiaRootObjectId.
IRawElementProviderSimple *rootProvider(HWND window)
{
    capturing = true;
    captured = nullptr;
    SendMessageW(window, WM_GETOBJECT, 0, LPARAM(UiaRootObjectId));
    capturing = false;
    IRawElementProviderSimple *root = captured;
    captured = nullptr;
    return root;
}

std::string dumpFocus()
{
    Object out;
    HWND active = GetActiveWindow();
    if (!active)
        return out.raw("error", "\"no active window in the program\"").str();
    wchar_t title[512];
    const int length = GetWindowTextW(active, title, 512);
    out.text("active_window_title", utf8(title, length));
    IRawElementProviderSimple *root = rootProvider(active);
    if (!root)
        return out.raw("error", "\"the active window gave no root provider\"").str();
    out.raw("root", describe(root));
    IRawElementProviderFragmentRoot *fragmentRoot = nullptr;
    root->QueryInterface(IID_IRawElementProviderFragmentRoot, reinterpret_cast<void **>(&fragmentRoot));
    IRawElementProviderSimple *focus = nullptr;
    if (fragmentRoot) {
        IRawElementProviderFragment *fragment = nullptr;
        if (SUCCEEDED(fragmentRoot->GetFocus(&fragment)) && fragment) {
            fragment->QueryInterface(IID_IRawElementProviderSimple, reinterpret_cast<void **>(&focus));
            fragment->Release();
        }
        fragmentRoot->Release();
    }
    // GetFocus gives nothing when the root itself has the focus.
    out.raw("focus", focus ? describe(focus) : "null");
    if (focus)
        focus->Release();
    root->Release();
    return out.str();
}

// --- The record --------------------------------------------------------------

void writeFile(const std::wstring &name, const std::string &content)
{
    const std::wstring temporary = folder + L"\\" + name + L".tmp";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, content.data(), DWORD(content.size()), &written, nullptr);
    CloseHandle(file);
    MoveFileExW(temporary.c_str(), (folder + L"\\" + name).c_str(), MOVEFILE_REPLACE_EXISTING);
}

void record(const std::string &line)
{
    if (folder.empty())
        return;
    std::lock_guard<std::mutex> lock(logMutex);
    HANDLE file = CreateFileW((folder + L"\\events.jsonl").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                              OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
}

// The element an event is about: the provider's own name and type, or for
// a host provider handed out here, its window's root provider's.
std::string eventElement(IRawElementProviderSimple *provider)
{
    const auto host = hostWindows.find(provider);
    if (host != hostWindows.end() && IsWindow(host->second)) {
        if (IRawElementProviderSimple *root = rootProvider(host->second)) {
            std::string out = brief(root);
            root->Release();
            return out;
        }
    }
    return provider ? brief(provider) : "null";
}

LRESULT CALLBACK commandProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CommandMessage) {
        auto *command = reinterpret_cast<std::string *>(lParam);
        const auto space = command->find(' ');
        const std::string number = command->substr(0, space);
        const std::string verb = space == std::string::npos ? std::string() : command->substr(space + 1);
        std::string answer;
        if (verb.rfind("focus", 0) == 0)
            answer = dumpFocus();
        else
            answer = Object().text("error", "unknown command: " + verb).str();
        writeFile(L"answer", number + "\n" + answer + "\n");
        return 1;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

DWORD WINAPI commandReader(void *)
{
    const std::wstring path = folder + L"\\cmd";
    for (;;) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            Sleep(20);
            continue;
        }
        char buffer[256];
        DWORD read = 0;
        ReadFile(file, buffer, sizeof buffer - 1, &read, nullptr);
        CloseHandle(file);
        DeleteFileW(path.c_str());
        std::string command(buffer, read);
        while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
            command.pop_back();
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(commandWindow, CommandMessage, 0, LPARAM(&command), SMTO_NORMAL, 20000, &result))
            writeFile(L"answer",
                      command.substr(0, command.find(' ')) +
                          "\n{\"error\":\"the program's GUI thread did not answer\"}\n");
    }
}

// Called on every entry: the first one, from Qt's GUI thread, sets up the
// command window there and the thread that reads the commands.
void start()
{
    static std::once_flag once;
    std::call_once(once, [] {
        wchar_t value[MAX_PATH];
        const DWORD length = GetEnvironmentVariableW(L"KWENTRA_UIA_RECORD", value, MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            return;
        folder.assign(value, length);
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = commandProc;
        windowClass.hInstance = self;
        windowClass.lpszClassName = L"KwentraRecordingCore";
        RegisterClassW(&windowClass);
        commandWindow =
            CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, self, nullptr);
        record(Object().text("kind", "loaded").boolean("passes_on", real().returnRaw != nullptr).str());
        CloseHandle(CreateThread(nullptr, 0, commandReader, nullptr, 0, nullptr));
    });
}

long long now()
{
    static const ULONGLONG started = GetTickCount64();
    return static_cast<long long>(GetTickCount64() - started);
}

} // namespace

// --- The exports (named in recording_core.def) --------------------------------

extern "C" {

BOOL WINAPI RecClientsAreListening()
{
    start();
    return TRUE;
}

LRESULT WINAPI RecReturnRawElementProvider(HWND hwnd, WPARAM wParam, LPARAM lParam, IRawElementProviderSimple *provider)
{
    start();
    if (capturing) {
        if (provider)
            provider->AddRef();
        captured = provider;
        return 0;
    }
    return real().returnRaw ? real().returnRaw(hwnd, wParam, lParam, provider) : 0;
}

HRESULT WINAPI RecHostProviderFromHwnd(HWND hwnd, IRawElementProviderSimple **provider)
{
    start();
    if (!real().host)
        return E_NOTIMPL;
    const HRESULT result = real().host(hwnd, provider);
    if (SUCCEEDED(result) && provider && *provider)
        hostWindows[*provider] = hwnd;
    return result;
}

HRESULT WINAPI RecRaiseAutomationEvent(IRawElementProviderSimple *provider, EVENTID id)
{
    start();
    record(Object()
               .number("t", now())
               .text("kind", "event")
               .number("id", id)
               .raw("element", eventElement(provider))
               .str());
    return real().raise ? real().raise(provider, id) : S_OK;
}

HRESULT WINAPI RecRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple *provider, PROPERTYID id,
                                                      VARIANT oldValue, VARIANT newValue)
{
    start();
    record(Object()
               .number("t", now())
               .text("kind", "property")
               .number("id", id)
               .raw("old", json(oldValue))
               .raw("new", json(newValue))
               .raw("element", eventElement(provider))
               .str());
    return real().raiseProperty ? real().raiseProperty(provider, id, oldValue, newValue) : S_OK;
}

HRESULT WINAPI RecRaiseNotificationEvent(IRawElementProviderSimple *provider, NotificationKind kind,
                                         NotificationProcessing processing, BSTR text, BSTR activity)
{
    start();
    record(Object()
               .number("t", now())
               .text("kind", "notification")
               .number("notification_kind", kind)
               .number("processing", processing)
               .text("text", utf8(text))
               .text("activity", utf8(activity))
               .raw("element", eventElement(provider))
               .str());
    return real().raiseNotification ? real().raiseNotification(provider, kind, processing, text, activity) : S_OK;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void *)
{
    if (reason == DLL_PROCESS_ATTACH) {
        self = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

} // extern "C"
