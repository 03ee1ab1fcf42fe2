// SPDX-License-Identifier: GPL-3.0-or-later
// A UI Automation client as a screen reader is one, through the system's
// IUIAutomation (under Wine, Wine's own). It runs for the whole test: it reads
// one command a line on its input and answers each with one JSON object a
// line on its output, in UTF-8:
//   hello   what the client could set up (its event handlers);
//   probe   the foreground window: its name, type, FrameworkId and
//           ProviderDescription, the elements below it (FindAll), whether a
//           tree walker gets there too;
//   focus   the focused element: GetFocusedElement, and the elements under
//           the foreground window with HasKeyboardFocus (FindAll), with the
//           states a client can read as properties;
//   events  the focus changes and automation events received since the
//           last "events", in order.
#include <initguid.h>
#include <windows.h>
#include <ole2.h>
#include <uiautomation.h>

#include "Json.h"

#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

namespace {

IUIAutomation *automation = nullptr;
std::mutex eventsMutex;
std::vector<std::string> received;

// A property as GetCurrentPropertyValue gives it, or the failure.
std::string property(IUIAutomationElement *element, PROPERTYID id)
{
    VARIANT value;
    VariantInit(&value);
    const HRESULT result = element->GetCurrentPropertyValue(id, &value);
    const std::string out = FAILED(result) ? hresult(result) : json(value, "(not supported)");
    VariantClear(&value);
    return out;
}

std::string element(IUIAutomationElement *e, bool states = false)
{
    Object out;
    BSTR name = nullptr;
    CONTROLTYPEID type = 0;
    HRESULT result = e->get_CurrentName(&name);
    out.raw("name", SUCCEEDED(result) ? quoted(utf8(name)) : hresult(result));
    SysFreeString(name);
    result = e->get_CurrentControlType(&type);
    out.raw("type", SUCCEEDED(result) ? std::to_string(type) : hresult(result));
    if (states) {
        out.raw("framework", property(e, UIA_FrameworkIdPropertyId));
        out.raw("has_focus", property(e, UIA_HasKeyboardFocusPropertyId));
        out.raw("enabled", property(e, UIA_IsEnabledPropertyId));
        out.raw("expand_collapse", property(e, UIA_ExpandCollapseExpandCollapseStatePropertyId));
        out.raw("selected", property(e, UIA_SelectionItemIsSelectedPropertyId));
        out.raw("level", property(e, UIA_LevelPropertyId));
        out.raw("description", property(e, UIA_FullDescriptionPropertyId));
        out.raw("value", property(e, UIA_ValueValuePropertyId));
    }
    return out.str();
}

// The elements `scope` of `root` that match `condition`, described.
std::string findAll(IUIAutomationElement *root, TreeScope scope, IUIAutomationCondition *condition, bool states = false,
                    int most = 60)
{
    IUIAutomationElementArray *found = nullptr;
    const HRESULT result = root->FindAll(scope, condition, &found);
    if (FAILED(result) || !found)
        return hresult(result);
    int length = 0;
    found->get_Length(&length);
    std::string out = "[";
    for (int i = 0; i < length && i < most; ++i) {
        IUIAutomationElement *e = nullptr;
        if (SUCCEEDED(found->GetElement(i, &e)) && e) {
            out += (i ? "," : "") + element(e, states);
            e->Release();
        }
    }
    found->Release();
    return out + "]";
}

IUIAutomationElement *foreground()
{
    HWND window = GetForegroundWindow();
    IUIAutomationElement *e = nullptr;
    if (window)
        automation->ElementFromHandle(window, &e);
    return e;
}

std::string probe()
{
    Object out;
    IUIAutomationElement *window = foreground();
    if (!window)
        return out.raw("error", "\"no foreground window element\"").str();
    out.raw("window", element(window));
    out.raw("framework", property(window, UIA_FrameworkIdPropertyId));
    out.raw("provider_description", property(window, UIA_ProviderDescriptionPropertyId));
    IUIAutomationCondition *all = nullptr;
    automation->CreateTrueCondition(&all);
    out.raw("descendants", all ? findAll(window, TreeScope_Descendants, all) : "null");
    IUIAutomationTreeWalker *walker = nullptr;
    HRESULT result = automation->get_RawViewWalker(&walker);
    if (SUCCEEDED(result) && walker) {
        IUIAutomationElement *child = nullptr;
        result = walker->GetFirstChildElement(window, &child);
        out.raw("walker_first_child", SUCCEEDED(result) && child ? element(child) : hresult(result));
        if (child)
            child->Release();
        walker->Release();
    } else {
        out.raw("walker_first_child", hresult(result));
    }
    if (all)
        all->Release();
    window->Release();
    return out.str();
}

std::string focus()
{
    Object out;
    IUIAutomationElement *focused = nullptr;
    HRESULT result = automation->GetFocusedElement(&focused);
    out.raw("get_focused", SUCCEEDED(result) && focused ? element(focused, true) : hresult(result));
    if (focused)
        focused->Release();
    IUIAutomationElement *window = foreground();
    if (!window)
        return out.raw("error", "\"no foreground window element\"").str();
    out.raw("window", element(window));
    VARIANT yes;
    VariantInit(&yes);
    V_VT(&yes) = VT_BOOL;
    V_BOOL(&yes) = VARIANT_TRUE;
    IUIAutomationCondition *hasFocus = nullptr;
    result = automation->CreatePropertyCondition(UIA_HasKeyboardFocusPropertyId, yes, &hasFocus);
    out.raw("with_focus",
            SUCCEEDED(result) && hasFocus ? findAll(window, TreeScope_Subtree, hasFocus, true) : hresult(result));
    if (hasFocus)
        hasFocus->Release();
    window->Release();
    return out.str();
}

void receive(const std::string &event)
{
    std::lock_guard<std::mutex> lock(eventsMutex);
    received.push_back(event);
}

class FocusHandler : public IUIAutomationFocusChangedEventHandler
{
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
    {
        if (iid == IID_IUnknown || iid == IID_IUIAutomationFocusChangedEventHandler) {
            *out = static_cast<IUIAutomationFocusChangedEventHandler *>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement *sender) override
    {
        receive(Object().raw("kind", "\"focus\"").raw("element", sender ? element(sender) : "null").str());
        return S_OK;
    }
};

class EventHandler : public IUIAutomationEventHandler
{
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
    {
        if (iid == IID_IUnknown || iid == IID_IUIAutomationEventHandler) {
            *out = static_cast<IUIAutomationEventHandler *>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE HandleAutomationEvent(IUIAutomationElement *sender, EVENTID id) override
    {
        receive(Object()
                    .raw("kind", "\"event\"")
                    .raw("id", std::to_string(id))
                    .raw("element", sender ? element(sender) : "null")
                    .str());
        return S_OK;
    }
};

FocusHandler focusHandler;
EventHandler eventHandler;

// The events a screen reader follows, from the whole desktop.
std::string subscribe()
{
    Object out;
    out.raw("focus_handler", hresult(automation->AddFocusChangedEventHandler(nullptr, &focusHandler)));
    IUIAutomationElement *root = nullptr;
    HRESULT result = automation->GetRootElement(&root);
    out.raw("root", SUCCEEDED(result) && root ? element(root) : hresult(result));
    if (root) {
        for (EVENTID id : {UIA_Window_WindowOpenedEventId, UIA_Text_TextSelectionChangedEventId, UIA_MenuOpenedEventId,
                           UIA_SelectionItem_ElementSelectedEventId}) {
            const std::string key = "event_" + std::to_string(id);
            out.raw(
                key.c_str(),
                hresult(automation->AddAutomationEventHandler(id, root, TreeScope_Subtree, nullptr, &eventHandler)));
        }
        root->Release();
    }
    return out.str();
}

std::string events()
{
    std::lock_guard<std::mutex> lock(eventsMutex);
    std::string out = "[";
    for (size_t i = 0; i < received.size(); ++i)
        out += (i ? "," : "") + received[i];
    received.clear();
    return out + "]";
}

} // namespace

int main()
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HRESULT result = CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                      reinterpret_cast<void **>(&automation));
    if (FAILED(result) || !automation) {
        std::printf("{\"error\":\"no IUIAutomation\",\"hr\":%s}\n", hresult(result).c_str());
        return 2;
    }
    std::string command;
    while (std::getline(std::cin, command)) {
        while (!command.empty() && (command.back() == '\r' || command.back() == ' '))
            command.pop_back();
        std::string answer;
        if (command == "hello")
            answer = subscribe();
        else if (command == "probe")
            answer = probe();
        else if (command == "focus")
            answer = focus();
        else if (command == "events")
            answer = events();
        else if (command == "quit")
            break;
        else
            answer = "{\"error\":" + quoted("unknown command: " + command) + "}";
        std::printf("%s\n", answer.c_str());
        std::fflush(stdout);
    }
    automation->RemoveAllEventHandlers();
    automation->Release();
    CoUninitialize();
    return 0;
}
