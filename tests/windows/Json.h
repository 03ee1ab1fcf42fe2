// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the Windows test programs (the UI Automation client and the
// recording core) tell the Python tests, written as JSON.

#include <windows.h>
#include <ole2.h>

#include <cstdio>
#include <string>

inline std::string utf8(const wchar_t *text, int length)
{
    if (!text || length <= 0)
        return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), bytes, nullptr, nullptr);
    return result;
}

inline std::string utf8(BSTR text) { return text ? utf8(text, int(SysStringLen(text))) : std::string(); }

inline std::string quoted(const std::string &text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

inline std::string hresult(HRESULT result)
{
    char text[32];
    std::snprintf(text, sizeof text, "\"hr=0x%08lx\"", static_cast<unsigned long>(result));
    return text;
}

// A JSON object built field by field.
struct Object
{
    std::string body;
    Object &raw(const char *key, const std::string &json)
    {
        if (!body.empty())
            body += ',';
        body += quoted(key) + ':' + json;
        return *this;
    }
    Object &text(const char *key, const std::string &value) { return raw(key, quoted(value)); }
    Object &number(const char *key, long long value) { return raw(key, std::to_string(value)); }
    Object &boolean(const char *key, bool value) { return raw(key, value ? "true" : "false"); }
    std::string str() const { return '{' + body + '}'; }
};

// A property's value. An object (VT_UNKNOWN) is named as `unknown` says:
// to a client it is UI Automation's "not supported" value.
inline std::string json(const VARIANT &value, const char *unknown = "(object)")
{
    switch (V_VT(&value)) {
    case VT_EMPTY: return "null";
    case VT_BSTR: return quoted(utf8(V_BSTR(&value)));
    case VT_I4: return std::to_string(V_I4(&value));
    case VT_INT: return std::to_string(V_INT(&value));
    case VT_BOOL: return V_BOOL(&value) ? "true" : "false";
    case VT_R8: return std::to_string(V_R8(&value));
    case VT_UNKNOWN: return quoted(unknown);
    default: {
        if (V_VT(&value) == (VT_ARRAY | VT_I4) && V_ARRAY(&value)) {
            SAFEARRAY *array = V_ARRAY(&value);
            LONG low = 0, high = -1;
            SafeArrayGetLBound(array, 1, &low);
            SafeArrayGetUBound(array, 1, &high);
            std::string out = "[";
            for (LONG i = low; i <= high; ++i) {
                int item = 0;
                SafeArrayGetElement(array, &i, &item);
                out += (i > low ? "," : "") + std::to_string(item);
            }
            return out + "]";
        }
        char text[32];
        std::snprintf(text, sizeof text, "\"(vt %d)\"", int(V_VT(&value)));
        return text;
    }
    }
}
