// Random scripts of the host's commands against the sample workbook with the add-in connected, as a
// person trying things out: keys (the add-in's shortcuts among them), moving to any module and line,
// typing, selecting, clicking any control of any command bar, letting time pass, saving. Input: the
// script's steps, a few bytes each, read in order (at most 24 steps); the same bytes play the same way. A crash, a
// sanitizer report, the add-in's failure report, or a failure to save and disconnect at the end is a
// finding.
#include "fuzz/Fuzz.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Code_Page.h"

namespace qf {

namespace {

constexpr const wchar_t* Keys[] = {
    L"Enter", L"Backspace", L"Delete", L"Tab", L"Shift+Tab", L"Home", L"End", L"Up", L"Down", L"Left", L"Right",
    L"PgUp", L"PgDn", L"Ctrl+Home", L"Ctrl+End", L"Shift+Down", L"Shift+End", L"Ctrl+Space", L"Ctrl+Q",
    L"Ctrl+Shift+Q", L"Ctrl+J", L"Ctrl+Z", L"Esc", L"F1", L"F2", L"Ctrl+Shift+F2", L"Shift+F2", L"Ctrl+Shift+Space",
    L"Ctrl+Tab", L"Ctrl+F4", L"Ctrl+Shift+Tab", L"Ctrl+Shift+I", L"Ctrl+Shift+C", L"Ctrl+Shift+A", L"Ctrl+Shift+D",
    L"Alt+Q", L"Space",
};
constexpr const wchar_t* Texts[] = {L"x", L"\" \"", L"'", L"_", L"(", L"\"a\"", L"If", L"Dim", L"End", L"\"\"",
                                    L".", L"\"Sub A\"", L"あ", L"ﾃｽﾄ", L"=", L":"};

}  // namespace

void Fz_Commands(std::string_view data) {
    Play p(Sample_Book(), true);
    p.Run(L"wait 600");  // the add-in's start is over: its hooks are in place
    p.Check_Clean("connecting");
    std::vector<std::wstring> modules;
    for (const auto& c : *p.s.workbook->VBProject()->VBComponents()) modules.push_back(c->Name());
    const std::vector<std::wstring> bars = p.Bar_Paths();
    Byte_Reader in{data};
    for (int step = 0; step < 24 && in.More(); ++step) {
        const unsigned op = in.Next();
        std::wstring line;
        switch (op % 10) {
            case 0: case 1: case 2:
                line = L"key " + std::wstring(Keys[in.Next() % std::size(Keys)]);
                break;
            case 3: {
                line = L"goto " + Quoted(modules[in.Next() % modules.size()]);
                if (!(op & 0x80)) break;
                const unsigned l = in.Next() % 64 + 1, c = in.Next() % 40 + 1;
                line += L" " + std::to_wstring(l) + L" " + std::to_wstring(c);
                break;
            }
            case 4:
                line = L"type " + std::wstring(Texts[in.Next() % std::size(Texts)]);
                break;
            case 5: {
                const unsigned lo = in.Next(), k = lo | in.Next() << 8;
                if (!bars.empty()) line = L"click " + Quoted(bars[k % bars.size()]);
                break;
            }
            case 6:
                line = L"wait " + std::to_wstring((in.Next() % 8) * 250 + 10);
                break;
            case 7: {
                const unsigned l1 = in.Next() % 40 + 1, c1 = in.Next() % 30 + 1, l2 = in.Next() % 40 + 1, c2 = in.Next() % 30 + 1;
                line = L"select " + std::to_wstring(l1) + L" " + std::to_wstring(c1) + L" " + std::to_wstring(l2) + L" " +
                       std::to_wstring(c2);
                break;
            }
            case 8:
                line = op & 0x80 ? L"indent" : L"where";
                break;
            default:
                line = op & 0x80 ? L"save" : L"windows";
                break;
        }
        if (line.empty()) continue;
        if (!p.Run(line)) break;
    }
    p.Check_Clean("the script");
    // Quitting saves what was edited and disconnects the add-in.
    bool closed = false;
    Expect_Err([&] { closed = p.s.Close(); }, {});
    p.Check_Clean("quitting");
    Check(closed, "quitting failed:\n" + p.out.str().substr(p.out.str().size() > 2000 ? p.out.str().size() - 2000 : 0) +
                      "\nafter the script\n" + vb::To_Utf8(p.script));
}

}  // namespace qf
