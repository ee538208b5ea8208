#include <dlfcn.h>

#include <algorithm>
#include <cwchar>

#include "host/Session.h"
#include "platform/win32/Win_Proc.h"
#include "runtime/Code_Page.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"

namespace host {

void Command_Table::Add(Command c) { commands_.push_back(std::move(c)); }

void Command_Table::Alias(const std::wstring& alias, const std::wstring& name) { aliases_[vb::LCase(alias)] = name; }

const Command* Command_Table::Find(const std::wstring& name) const {
    std::wstring n = vb::LCase(name);
    auto a = aliases_.find(n);
    if (a != aliases_.end()) n = vb::LCase(a->second);
    for (const auto& c : commands_)
        if (vb::LCase(c.name) == n) return &c;
    return nullptr;
}

Command_Table Make_Commands() {
    Command_Table t;
    Add_Session_Commands(t);
    Add_Code_Commands(t);
    Add_Bar_Commands(t);
    Add_Analysis_Commands(t);
    Add_Caret_Commands(t);
    Add_Edit_Commands(t);
    Add_Word_Commands(t);
    Add_Tool_Commands(t);
    Add_Answer_Commands(t);
    Add_Window_Commands(t);
    Add_Design_Commands(t);
    Add_Shot_Commands(t);
    Add_Menu_Commands(t);
    return t;
}

void* Find_Entry(const char* name) {
    void* fn = dlsym(RTLD_DEFAULT, name);
    if (!fn) throw Usage_Error{L"the add-in library is not loaded"};
    return fn;
}

Args Parse_Args(const std::wstring& text) {
    Args a;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
        if (i >= text.size()) break;
        std::wstring w;
        if (text[i] == L'"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                wchar_t c = text[i++];
                if (c == L'"') {
                    closed = true;
                    break;
                }
                if (c == L'\\' && i < text.size() && (text[i] == L'"' || text[i] == L'\\')) c = text[i++];
                w += c;
            }
            if (!closed) throw Usage_Error{L"a quote is not closed"};
        } else {
            while (i < text.size() && text[i] != L' ' && text[i] != L'\t') w += text[i++];
        }
        a.words.push_back(std::move(w));
    }
    return a;
}

std::wstring Typed_Text(const std::wstring& rest) {
    if (rest.size() >= 2 && rest.front() == L'"' && rest.back() == L'"') return rest.substr(1, rest.size() - 2);
    return rest;
}

void Session::Print(const std::wstring& line) {
    if (line.rfind(L"error: ", 0) == 0) ++errors;
    out << vb::To_Utf8(line) << '\n' << std::flush;
}

void Session::Show_Messages() {
    const auto& m = vbe->Messages();
    for (; messages_shown < m.size(); ++messages_shown) Print(L"! " + m[messages_shown]);
}

void Session::Show_Help_Calls() {
    const auto& log = win32::sim::Processes();
    for (; processes_shown < log.size(); ++processes_shown) {
        const win32::sim::Process_Rec& r = log[processes_shown];
        if (r.how == L"CreateProcessA" || r.how == L"WinExec") {
            // A program the add-in starts is recorded, never run: the line shows what would start.
            Print(L"program: " + r.how + L" show " + std::to_wstring(r.show) + L" " + r.command +
                  (r.started ? L"" : L" (not started)"));
            continue;
        }
        if (r.how != L"HtmlHelpA") continue;
        unsigned command = 0;
        long long data = 0;
        if (std::swscanf(r.extra.c_str(), L"command=%u; data=%lld", &command, &data) != 2) continue;
        std::wstring what = command == win32::HH_DISPLAY_TOC     ? L"contents"
                            : command == win32::HH_DISPLAY_INDEX ? L"keyword index"
                            : command == win32::HH_HELP_CONTEXT  ? L"topic " + std::to_wstring(data)
                                                                 : L"";
        if (what.empty()) continue;  // closing the help windows opens nothing
        Print(L"help: " + what + L" of " + r.command + (r.started ? L"" : L" (no such file)"));
    }
}

bool Session::Next_Line(std::wstring& line) {
    if (!lines_back.empty()) {
        line = lines_back.front();
        lines_back.pop_front();
        return true;
    }
    return read_line && read_line(line);
}

void Session::Echo_Line(const std::wstring& line) {
    if (!interactive) Print(L"quillet> " + line);
}

std::shared_ptr<vbe::CodePane> Session::Pane() {
    auto p = vbe->ActiveCodePane();
    if (!p) throw Usage_Error{L"no code window is active (use: goto <module>)"};
    return p;
}

bool Session::Run_Line(const std::wstring& raw) {
    std::wstring line = vb::Trim(raw);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    if (line.empty() || line[0] == L'#') return true;
    size_t sp = line.find_first_of(L" \t");
    std::wstring name = line.substr(0, sp);
    try {
        const Command* c = commands.Find(name);
        if (!c) throw Usage_Error{L"unknown command \"" + name + L"\" (try: help)"};
        const std::wstring rest = sp == std::wstring::npos ? L"" : vb::LTrim(line.substr(sp + 1));
        Args args;
        if (!c->whole_text)
            args = Parse_Args(rest);
        else if (!rest.empty())
            args.words.push_back(Typed_Text(rest));
        args.rest = rest;
        if (args.Count() < c->min_args || args.Count() > c->max_args) throw Usage_Error{L"usage: " + c->usage};
        c->run(*this, args);
    } catch (const Usage_Error& e) {
        Print(L"error: " + e.text);
    } catch (const vb::Vb_Error& e) {
        Print(L"error: " + std::to_wstring(e.Number) + L" " + e.Description);
    } catch (const std::exception& e) {
        Print(L"error: " + vb::From_Utf8(e.what()));
    }
    if (!quit) Take_Shots();  // a window is written before the lines queued for it are played
    Tell_Notice_Gone();
    Play_Form_Lines();
    Show_Messages();
    Show_Help_Calls();
    if (!quit) Take_Shots();
    return !quit;
}

}  // namespace host
