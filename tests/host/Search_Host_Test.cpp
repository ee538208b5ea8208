// The code search's statement kinds through quillet on a copy of the sample with the real forms of
// tests/fixtures added, each checked against a count the test makes its own way from the module files: a plain
// reading of their declarations and a count of every name's occurrences outside comments and
// string literals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"
#include "tests/host/Host_Session.h"
#include "tests/support/Rx.h"

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::wstring>;

std::wstring Lower(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return s;
}

bool Nam_Chr(wchar_t c) { return c == L'_' || c > 0x7F || std::iswalnum(static_cast<wint_t>(c)); }

// One module as the test reads it: its code statements (continuations joined, comments cut, string
// contents blanked), and which procedure each lies in ("" the declarations).
struct Module {
    std::wstring Name;
    bool Form = false;
    struct Stm {
        std::wstring Text, Proc;
    };
    std::vector<Stm> Stms;
};

Module Read_Module(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();  // the sample's modules are CP932, the real forms UTF-8 with a BOM
    std::wistringstream text(bytes.starts_with("\xEF\xBB\xBF") ? vb::From_Utf8(bytes) : vb::From_Cp932(bytes));
    Module m;
    m.Name = vb::From_Utf8(file.stem().string());
    m.Form = file.extension() == ".frm";
    static const qt::Rx head(LR"(^(?:(?:Public|Private|Friend|Static) )*(?:Sub|Function|Property (?:Get|Let|Set)) (\w+))"),
        end(LR"(^End (Sub|Function|Property))");
    std::wstring line, stm, proc;
    bool code = false;
    while (std::getline(text, line)) {
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        if (!code) {  // the export header runs to the last leading Attribute line
            if (line.starts_with(L"Attribute ") || line.starts_with(L"VERSION ") || line.starts_with(L"Begin") ||
                line.starts_with(L"End") || line.starts_with(L"   ") || line.starts_with(L"BEGIN") ||
                line.starts_with(L"END") || line.starts_with(L"  MultiUse") || line.starts_with(L"Object"))
                continue;
            code = true;
        }
        if (line.starts_with(L"Attribute ")) continue;
        std::wstring clean;
        bool quoted = false;
        for (wchar_t c : line) {
            if (c == L'"') quoted = !quoted;
            else if (!quoted && c == L'\'') break;
            clean += quoted && c != L'"' ? L' ' : c;
        }
        const size_t a = clean.find_first_not_of(L' ');
        clean = a == std::wstring::npos ? L"" : clean.substr(a, clean.find_last_not_of(L' ') - a + 1);
        if (clean.ends_with(L" _")) {
            stm += clean.substr(0, clean.size() - 1);
            continue;
        }
        stm += clean;
        if (auto h = head.First(stm)) proc = (*h)[1];
        if (!stm.empty()) m.Stms.push_back({stm, proc});
        if (end.Test(stm)) proc.clear();
        stm.clear();
    }
    return m;
}

// The whole project as the test reads it.
struct Project {
    std::vector<Module> Mods;

    // How often a name occurs as a whole name in the statements `take` accepts, in any case.
    template <class Take>
    long Count(const std::wstring& name, Take take) const {
        const std::wstring n = Lower(name);
        long count = 0;
        for (const Module& m : Mods)
            for (const Module::Stm& s : m.Stms) {
                if (!take(m, s)) continue;
                const std::wstring t = Lower(s.Text);
                for (size_t at = t.find(n); at != std::wstring::npos; at = t.find(n, at + 1)) {
                    const size_t end = at + n.size();
                    if ((at == 0 || !Nam_Chr(t[at - 1])) && (end == t.size() || !Nam_Chr(t[end]))) ++count;
                }
            }
        return count;
    }
    // Occurrences where a declaration of the module `mdl` (procedure `proc`, "" the declarations part)
    // can be seen: in its procedure, in its module, or in the project when it is public.
    long Uses(const std::wstring& name, const std::wstring& mdl, const std::wstring& proc, bool pub) const {
        return Count(name, [&](const Module& m, const Module::Stm& s) {
            return pub || (m.Name == mdl && (proc.empty() || s.Proc == proc));
        });
    }
    // Occurrences of an API's name outside Declare statements (one API may be declared in both
    // branches of an #If).
    long Api_Uses(const std::wstring& name, const std::wstring& mdl, bool pub) const {
        return Count(name, [&](const Module& m, const Module::Stm& s) {
            return (pub || m.Name == mdl) && s.Text.find(L"Declare ") == std::wstring::npos;
        });
    }
};

// The "R" records of one search in the session output: module, member and hit words.
struct Hit {
    std::wstring Mdl, Mem, Text;
    std::vector<std::wstring> Words;
};
std::vector<Hit> Hits(const std::string& out, const std::string& command) {
    std::vector<Hit> hits;
    size_t from = out.find("quillet> " + command + "\n");
    if (from == std::string::npos) return hits;
    const size_t to = out.find("quillet> ", from + 9);
    std::istringstream in(out.substr(from, to - from));
    for (std::string line; std::getline(in, line);) {
        if (!line.ends_with(" R")) continue;
        std::vector<std::wstring> f;
        const std::wstring w = vb::From_Utf8(line);
        for (size_t a = 0;;) {
            const size_t b = w.find(L" | ", a);
            f.push_back(w.substr(a, b == std::wstring::npos ? std::wstring::npos : b - a));
            if (b == std::wstring::npos) break;
            a = b + 3;
        }
        if (f.size() < 8) continue;
        Hit h{f[1], f[3], f[5], {}};
        for (size_t i = 7; i + 1 < f.size(); ++i)
            if (!f[i].empty()) h.Words.push_back(f[i]);
        hits.push_back(h);
    }
    return hits;
}

class Search_Host : public qh::Host_Session {
protected:
    void SetUp() override {
        qh::Host_Session::SetUp();
        const std::string forms = qt::Fixture_Forms();
        for (const auto& e : fs::recursive_directory_iterator(forms))
            if (e.path().extension() == ".frm" || e.path().extension() == ".frx") {
                fs::copy_file(e.path(), fs::path(book_) / e.path().filename());
                fs::permissions(fs::path(book_) / e.path().filename(), fs::perms::owner_write, fs::perm_options::add);
            }
        for (const auto& e : fs::directory_iterator(book_))
            if (e.path().extension() == ".bas" || e.path().extension() == ".cls" || e.path().extension() == ".frm")
                prj_.Mods.push_back(Read_Module(e.path()));
    }
    const Module& Mod(const std::wstring& name) const {
        for (const Module& m : prj_.Mods)
            if (m.Name == name) return m;
        static const Module none;
        return none;
    }
    // A module-level declaration is seen by the whole project when its line says Public or Global,
    // or says no scope in a standard module.
    bool Public(const std::wstring& mdl, const std::wstring& text) const {
        const std::wstring t = text.substr(std::min(text.find_first_not_of(L' '), text.size()));
        if (t.starts_with(L"Public ") || t.starts_with(L"Global ")) return true;
        if (t.starts_with(L"Private ")) return false;
        return !Mod(mdl).Form && !mdl.empty() && fs::exists(fs::path(book_) / vb::To_Utf8(mdl + L".bas"));
    }
    Project prj_;
};

TEST_F(Search_Host, Every_Kind_Agrees_With_A_Count_Made_From_The_Files) {
    const char* kinds[] = {"6", "7", "10", "21", "22", "23", "24", "25"};
    std::string script = "goto Main 3 1\n";
    for (const char* k : kinds) script += std::string("search ") + k + " 2\n";
    const std::string out = Session(script + "quit\n");
    std::map<std::string, std::vector<Hit>> got;
    for (const char* k : kinds) got[k] = Hits(out, std::string("search ") + k + " 2");

    // No unused kind names a definition that the code uses: the name occurs once (its declaration)
    // where it can be seen. Arguments are seen in their procedure, locals too.
    for (const char* k : {"7", "10", "21", "22", "23", "25"})
        for (const Hit& h : got[k])
            for (const std::wstring& w : h.Words) {
                if (std::string(k) == "25") {
                    EXPECT_EQ(prj_.Api_Uses(w, h.Mdl, Public(h.Mdl, h.Text)), 0) << vb::To_Utf8(h.Mdl + L"." + w) << " is used";
                    continue;
                }
                const bool decl = h.Mem == L"%Declare";
                const std::wstring proc = decl ? L"" : h.Mem.substr(0, h.Mem.find(L'('));
                const bool pub = decl && (Public(h.Mdl, h.Text) || h.Text.find(L"Public ") != std::wstring::npos);
                EXPECT_EQ(prj_.Uses(w, h.Mdl, proc, pub), 1)
                    << "kind " << k << ": " << vb::To_Utf8(h.Mdl + L"." + h.Mem + L" " + w) << " is used";
            }

    // The declarations the test finds itself: constants, Types, Enums and APIs of the declarations
    // parts, each with whether the code uses it.
    const qt::Rx cst(LR"(^(?:(Public|Private|Global) )?Const (.*))"), blk(LR"(^(?:(Public|Private) )?(Type|Enum) (\w+))"),
        api(LR"(^(?:(Public|Private) )?Declare (?:PtrSafe )?(?:Sub|Function) (\w+))");
    Names unused_c, unused_t, unused_e, unused_a, apis;
    for (const Module& m : prj_.Mods) {
        bool in_blk = false;
        for (const Module::Stm& s : m.Stms) {
            if (!s.Proc.empty()) continue;
            if (in_blk) {
                in_blk = !s.Text.starts_with(L"End ");
                continue;
            }
            auto unused = [&](const std::wstring& name, const std::wstring& scope) {
                const bool pub = scope == L"Public" || scope == L"Global" || (scope.empty() && !m.Form && Public(m.Name, s.Text));
                return prj_.Uses(name, m.Name, L"", pub) == 1;
            };
            if (auto cm = cst.First(s.Text)) {
                const std::wstring scope = (*cm)[1];
                std::wstring list = (*cm)[2];
                for (size_t a = 0; a < list.size();) {  // each item's first word, up to its type suffix
                    const size_t b = std::min(list.find(L',', a), list.size());
                    std::wstring item = list.substr(a, b - a);
                    item = item.substr(item.find_first_not_of(L' '));
                    std::wstring name;
                    for (wchar_t c : item) {
                        if (!Nam_Chr(c)) break;
                        name += c;
                    }
                    if (unused(name, scope)) unused_c.insert(m.Name + L"." + name);
                    a = b + 1;
                }
            } else if (auto bm = blk.First(s.Text)) {
                in_blk = true;
                if (unused((*bm)[3], (*bm)[1])) ((*bm)[2] == L"Type" ? unused_t : unused_e).insert(m.Name + L"." + (*bm)[3]);
            } else if (auto am = api.First(s.Text)) {
                apis.insert(m.Name + L"." + (*am)[2]);
                const bool pub = (*am)[1] == L"Public" || ((*am)[1].empty() && !m.Form && Public(m.Name, s.Text));
                if (prj_.Api_Uses((*am)[2], m.Name, pub) == 0) unused_a.insert(m.Name + L"." + (*am)[2]);
            }
        }
    }
    auto reported = [&](const char* k) {
        Names n;
        for (const Hit& h : got[k])
            for (const std::wstring& w : h.Words) n.insert(h.Mdl + L"." + w);
        return n;
    };
    auto show = [](const Names& n) {
        std::string s;
        for (const std::wstring& w : n) s += vb::To_Utf8(w) + " ";
        return s;
    };
    EXPECT_EQ(reported("10"), unused_c) << show(reported("10")) << "| " << show(unused_c);
    EXPECT_EQ(reported("22"), unused_t) << show(reported("22")) << "| " << show(unused_t);
    EXPECT_EQ(reported("23"), unused_e) << show(reported("23")) << "| " << show(unused_e);
    EXPECT_EQ(reported("24"), apis) << show(reported("24")) << "| " << show(apis);
    EXPECT_EQ(reported("25"), unused_a) << show(reported("25")) << "| " << show(unused_a);
    EXPECT_FALSE(apis.empty());

    // Form statements: a form shown, hidden, loaded, unloaded or made with New, counted statement by
    // statement.
    Names forms;
    for (const Module& m : prj_.Mods)
        if (m.Form) forms.insert(m.Name);
    long form_stms = 0;
    for (const Module& m : prj_.Mods)
        for (const Module::Stm& s : m.Stms) {
            const std::wstring t = L" " + s.Text + L" ";
            bool hit = t.find(L" Load ") != std::wstring::npos || t.find(L" Unload ") != std::wstring::npos ||
                       t.find(L".Hide ") != std::wstring::npos;
            for (const std::wstring& f : forms)
                hit = hit || t.find(L" " + f + L".Show ") != std::wstring::npos ||
                      (t.find(L" Set ") != std::wstring::npos && t.find(L" " + f + L" ") != std::wstring::npos);
            form_stms += hit;
        }
    EXPECT_EQ(static_cast<long>(got["6"].size()), form_stms);
    EXPECT_GT(form_stms, 0);
}

}  // namespace
