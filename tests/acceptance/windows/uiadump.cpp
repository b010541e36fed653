// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// Reads a window through UI Automation, from outside its process, as a screen reader does.
//
//   uiadump TITLE [--again]     reads the top-level window titled TITLE and every element below
//                               it: one line per element, then "end" and how long the read took
//                               in ms; with --again, reads the same elements again for each line
//                               on its input, until the input ends
//   uiadump --focus SECONDS     listens for focus changes for SECONDS: prints "listening" once
//                               the handler is added, then one "focus" line per event
//
// An element's line holds, tab-separated: its depth below the window (0 for the window),
// control type id, name, AutomationId, bounding rectangle (left,top,width,height), enabled
// (1/0) and keyboard focus (1/0); "-" for what the element does not give. Tabs, line breaks
// and backslashes in texts are escaped as \t, \n, \r and \\.
// Exit status: 0, 2 when no window has that title, 1 on any other failure.
//
// Built with MinGW-w64: x86_64-w64-mingw32-g++-posix -municode -static uiadump.cpp
//   -lole32 -loleaut32 -luuid. Wine 10 leaves get_CurrentAutomationId and the patterns
// unimplemented, so every property is read through GetCurrentPropertyValueEx.

#include <windows.h>

#include <oleauto.h>
#include <uiautomation.h>

#include <atomic>
#include <cstdio>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Writes the text as UTF-8 bytes, whatever code page the console has.
void write(const std::wstring &text)
{
    const int size = WideCharToMultiByte(
        CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(size), '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(
        GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

std::wstring escaped(const wchar_t *text, std::size_t length)
{
    std::wstring out;
    for (std::size_t i = 0; i < length; ++i) {
        switch (text[i]) {
        case L'\t':
            out += L"\\t";
            break;
        case L'\n':
            out += L"\\n";
            break;
        case L'\r':
            out += L"\\r";
            break;
        case L'\\':
            out += L"\\\\";
            break;
        default:
            out += text[i];
        }
    }
    return out;
}

// A property as text: strings escaped, numbers and booleans as digits, the rectangle's four
// numbers comma-separated; "-" when the element does not give it.
std::wstring property(IUIAutomationElement *element, PROPERTYID id)
{
    VARIANT value;
    VariantInit(&value);
    if (FAILED(element->GetCurrentPropertyValueEx(id, FALSE, &value)))
        return L"-";
    std::wstring text = L"-";
    if (value.vt == VT_BSTR) {
        text = escaped(value.bstrVal, value.bstrVal ? SysStringLen(value.bstrVal) : 0);
    } else if (value.vt == VT_I4) {
        text = std::to_wstring(value.lVal);
    } else if (value.vt == VT_BOOL) {
        text = value.boolVal != VARIANT_FALSE ? L"1" : L"0";
    } else if (value.vt == (VT_ARRAY | VT_R8) && value.parray) {
        double *numbers = nullptr;
        LONG low = 0, high = -1;
        SafeArrayGetLBound(value.parray, 1, &low);
        SafeArrayGetUBound(value.parray, 1, &high);
        if (high - low == 3 && SUCCEEDED(SafeArrayAccessData(value.parray, (void **)&numbers))) {
            text.clear();
            for (int i = 0; i < 4; ++i)
                text += (i ? L"," : L"") + std::to_wstring(long(numbers[i]));
            SafeArrayUnaccessData(value.parray);
        }
    }
    VariantClear(&value);
    return text;
}

std::wstring line(IUIAutomationElement *element, int depth)
{
    std::wstring out = std::to_wstring(depth);
    for (PROPERTYID id : { UIA_ControlTypePropertyId, UIA_NamePropertyId,
             UIA_AutomationIdPropertyId, UIA_BoundingRectanglePropertyId, UIA_IsEnabledPropertyId,
             UIA_HasKeyboardFocusPropertyId })
        out += L"\t" + property(element, id);
    return out + L"\n";
}

struct Found
{
    IUIAutomationElement *element;
    int depth;
};

// The element and everything below it, depth first. Wine 10 has no ready-made walkers (raw,
// control, content view), only those made from a condition.
void walk(IUIAutomationTreeWalker *walker, IUIAutomationElement *element, int depth,
    std::vector<Found> &found)
{
    element->AddRef();
    found.push_back({ element, depth });
    IUIAutomationElement *child = nullptr;
    walker->GetFirstChildElement(element, &child);
    while (child) {
        walk(walker, child, depth + 1, found);
        IUIAutomationElement *next = nullptr;
        walker->GetNextSiblingElement(child, &next);
        child->Release();
        child = next;
    }
}

std::vector<Found> walkWindow(IUIAutomation *automation, HWND window)
{
    std::vector<Found> found;
    IUIAutomationElement *root = nullptr;
    IUIAutomationCondition *all = nullptr;
    IUIAutomationTreeWalker *walker = nullptr;
    HRESULT result = automation->ElementFromHandle(window, &root);
    if (SUCCEEDED(result))
        result = automation->CreateTrueCondition(&all);
    if (SUCCEEDED(result))
        result = automation->CreateTreeWalker(all, &walker);
    if (SUCCEEDED(result) && root && walker)
        walk(walker, root, 0, found);
    else
        write(L"error\treading the window failed: " + std::to_wstring(unsigned(result)) + L"\n");
    for (IUnknown *held : std::initializer_list<IUnknown *> { walker, all, root })
        if (held)
            held->Release();
    return found;
}

void print(const std::vector<Found> &found, ULONGLONG started)
{
    std::wstring out;
    for (const Found &each : found)
        out += line(each.element, each.depth);
    write(out + L"end\t" + std::to_wstring(GetTickCount64() - started) + L"\n");
}

class FocusPrinter final : public IUIAutomationFocusChangedEventHandler
{
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IUIAutomationFocusChangedEventHandler)) {
            *object = static_cast<IUIAutomationFocusChangedEventHandler *>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement *sender) override
    {
        write(L"focus\t" + (sender ? line(sender, 1) : std::wstring(L"-\n")));
        return S_OK;
    }

private:
    std::atomic<ULONG> m_references { 1 };
};

int listen(IUIAutomation *automation, int seconds)
{
    auto *printer = new FocusPrinter;
    const HRESULT added = automation->AddFocusChangedEventHandler(nullptr, printer);
    if (FAILED(added)) {
        write(L"error\tAddFocusChangedEventHandler failed: " + std::to_wstring(unsigned(added))
            + L"\n");
        printer->Release();
        return 1;
    }
    write(L"listening\n");
    Sleep(DWORD(seconds) * 1000);
    automation->RemoveFocusChangedEventHandler(printer);
    printer->Release();
    return 0;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2 || argc > 3) {
        write(L"usage: uiadump TITLE [--again] | uiadump --focus SECONDS\n");
        return 1;
    }
    // The events come on UI Automation's own threads, so the client needs no message loop.
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return 1;
    IUIAutomation *automation = nullptr;
    HRESULT made = CoCreateInstance(__uuidof(CUIAutomation), nullptr, CLSCTX_INPROC_SERVER,
        __uuidof(IUIAutomation), reinterpret_cast<void **>(&automation));
    if (FAILED(made)) {
        write(L"error\tno UI Automation client: " + std::to_wstring(unsigned(made)) + L"\n");
        return 1;
    }
    int status = 0;
    if (std::wcscmp(argv[1], L"--focus") == 0) {
        status = argc == 3 ? listen(automation, _wtoi(argv[2])) : 1;
    } else if (HWND window = FindWindowW(nullptr, argv[1])) {
        ULONGLONG started = GetTickCount64();
        const std::vector<Found> found = walkWindow(automation, window);
        status = found.empty() ? 1 : 0;
        if (status == 0)
            print(found, started);
        // Read again on each line of input: Wine 10 takes seconds to walk a few dozen elements
        // (each new element is marshalled anew), while reading the ones found takes a fraction.
        if (status == 0 && argc == 3 && std::wcscmp(argv[2], L"--again") == 0) {
            char request[64];
            while (std::fgets(request, sizeof request, stdin)) {
                started = GetTickCount64();
                print(found, started);
            }
        }
        for (const Found &each : found)
            each.element->Release();
    } else {
        status = 2;
    }
    automation->Release();
    CoUninitialize();
    return status;
}
