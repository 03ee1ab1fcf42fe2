// SPDX-License-Identifier: GPL-3.0-or-later
// A UI Automation client as a screen reader is one: prints the focused
// element's name and control type, the foreground window's name, and the
// elements inside that window that have the keyboard focus, one field a line
// ("focus-name=...", "focus-type=...", "window-name=...", "keyboard-name=...",
// "keyboard-type=..."), in UTF-8. Exits with 1 when UI Automation gives no
// focused element. (Wine's GetFocusedElement gives an empty pane; a search
// for the focused property reaches the program's own elements.)
#include <initguid.h>
#include <windows.h>
#include <ole2.h>
#include <uiautomation.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(BSTR text)
{
    if (!text)
        return {};
    const int length = SysStringLen(text);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), bytes, nullptr, nullptr);
    return result;
}

void print(const char *field, IUIAutomationElement *element)
{
    BSTR name = nullptr;
    CONTROLTYPEID type = 0;
    const HRESULT nameResult = element->get_CurrentName(&name);
    const HRESULT typeResult = element->get_CurrentControlType(&type);
    std::printf("%s-name=%s\n", field, SUCCEEDED(nameResult) ? utf8(name).c_str() : "(failed)");
    if (SUCCEEDED(typeResult))
        std::printf("%s-type=%ld\n", field, long(type));
    else
        std::printf("%s-type=(failed 0x%lx)\n", field, static_cast<unsigned long>(typeResult));
    SysFreeString(name);
}

// The elements below `window` that report the keyboard focus: the control
// and, in a tree, its current item.
void printKeyboardFocus(IUIAutomation *automation, IUIAutomationElement *window)
{
    VARIANT yes;
    VariantInit(&yes);
    yes.vt = VT_BOOL;
    yes.boolVal = VARIANT_TRUE;
    IUIAutomationCondition *focused = nullptr;
    if (FAILED(automation->CreatePropertyCondition(UIA_HasKeyboardFocusPropertyId, yes, &focused)) || !focused)
        return;
    IUIAutomationElementArray *found = nullptr;
    if (SUCCEEDED(window->FindAll(TreeScope_Descendants, focused, &found)) && found) {
        int count = 0;
        found->get_Length(&count);
        for (int i = 0; i < count; ++i) {
            IUIAutomationElement *element = nullptr;
            if (SUCCEEDED(found->GetElement(i, &element)) && element) {
                print("keyboard", element);
                element->Release();
            }
        }
        found->Release();
    }
    focused->Release();
}

} // namespace

int main()
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IUIAutomation *automation = nullptr;
    HRESULT result = CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                      reinterpret_cast<void **>(&automation));
    if (FAILED(result) || !automation) {
        std::printf("error=no IUIAutomation (0x%lx)\n", static_cast<unsigned long>(result));
        return 2;
    }
    int status = 0;
    IUIAutomationElement *focused = nullptr;
    result = automation->GetFocusedElement(&focused);
    if (SUCCEEDED(result) && focused) {
        print("focus", focused);
        focused->Release();
    } else {
        std::printf("focus-error=0x%lx\n", static_cast<unsigned long>(result));
        status = 1;
    }
    if (HWND foreground = GetForegroundWindow()) {
        IUIAutomationElement *window = nullptr;
        if (SUCCEEDED(automation->ElementFromHandle(foreground, &window)) && window) {
            print("window", window);
            printKeyboardFocus(automation, window);
            window->Release();
        }
    }
    automation->Release();
    CoUninitialize();
    std::fflush(stdout);
    return status;
}
