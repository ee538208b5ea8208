// The editor's built-in commands, as far as the add-in relies on their effects, and Undo and Redo.
// Every run is in the command log (VBE::Run_Command); commands without a model here are only logged.
#include <algorithm>

#include "platform/vbe/Code_Define.h"
#include "platform/vbe/Code_Scan.h"
#include "platform/vbe/Pane_Edit.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Err.h"

namespace vbe {

namespace {

// The lines a block command works on: the selection's lines, less a last line selected at column 1.
void Block_Lines(const CodePane& pane, long& first, long& last) {
    const auto& s = pane.Char_Selection();
    first = s.start_line;
    last = s.end_line;
    if (last > first && s.end_col == 1) --last;
}

// Jumps to the declaration of `word` as seen from the caret (Code_Define.h). Returns false, and
// moves nothing, when the project declares no such name there.
bool Jump_To_Definition(VBE& vbe, const std::shared_ptr<CodePane>& from, const std::wstring& word) {
    auto proj = vbe.ActiveVBProject();
    if (!proj) return false;
    Def_Place at;
    if (!Find_Definition(*proj, from->CodeModule(), from->Char_Selection().start_line, word, at)) return false;
    auto pane = at.module->CodePane();
    pane->Show();
    pane->Set_Char_Selection(CodePane::Sel{at.line, at.col, at.line, at.col + at.len});
    return true;
}

}  // namespace

void VBE::Builtin_Command(const std::wstring& code) {
    auto pane = ActiveCodePane();
    auto view = [&](vbext_WindowType t) { Tool_Window(t)->SetFocus(); };
    if (code == L"ViewProject") return view(vbext_wt_ProjectWindow);
    if (code == L"ViewProperties") return view(vbext_wt_PropertyWindow);
    if (code == L"ViewImmediate") return view(vbext_wt_Immediate);
    if (code == L"ViewToolbox") return view(vbext_wt_Toolbox);
    if (code == L"ViewFormLayout") return view(vbext_wt_FormLayout);
    if (code == L"ViewBrowser") return view(vbext_wt_Browser);
    if (code == L"ViewLocals") return view(vbext_wt_Locals);
    if (code == L"ViewWatch") return view(vbext_wt_Watch);
    if (code == L"ViewCode") {
        if (auto comp = SelectedVBComponent()) comp->CodeModule()->CodePane()->Show();
        return;
    }
    if (code == L"ViewObject") {
        auto comp = SelectedVBComponent();
        if (comp && comp->Designer()) comp->DesignerWindow()->SetFocus();
        return;
    }
    if (code == L"WindowCascade" || code == L"WindowTileH" || code == L"WindowTileV") {
        for (const auto& w : *windows_)
            if (w->Type() == vbext_wt_CodeWindow || w->Type() == vbext_wt_Designer) w->Set_WindowState(vbext_ws_Normal);
        return;
    }
    if (code == L"BookClearAll") {
        if (auto proj = ActiveVBProject())
            for (const auto& c : *vbe::sim::Components(*proj)) sim::Bookmarks(*c->CodeModule()).clear();
        return;
    }
    if (!pane) return;
    auto cm = pane->CodeModule();
    const auto sel = pane->Char_Selection();
    if (code == L"Define") {
        std::wstring word = Word_At_Caret(*pane);
        back_stack_.emplace_back(pane, sel);
        if (!Jump_To_Definition(*this, pane, word)) back_stack_.pop_back();
        command_log_.back() += L" " + word;
        return;
    }
    if (code == L"Resume") {
        while (!back_stack_.empty()) {
            auto [w, s] = back_stack_.back();
            back_stack_.pop_back();
            if (auto p = w.lock()) {
                p->Show();
                p->Set_Char_Selection(s);
                p->Lines_Moved(1, 0);
                return;
            }
        }
        return;
    }
    if (code == L"WindowSplit") {
        pane->Set_Split(!pane->Split());
        return;
    }
    if (code == L"BookToggle") {
        auto& marks = sim::Bookmarks(*cm);
        if (!marks.erase(sel.start_line)) marks.insert(sel.start_line);
        command_log_.back() += L" " + std::to_wstring(sel.start_line);
        return;
    }
    if (code == L"BookNext" || code == L"BookPrev") {
        auto& marks = sim::Bookmarks(*cm);
        if (marks.empty()) return;
        long to;
        if (code == L"BookNext") {
            auto it = marks.upper_bound(sel.start_line);
            to = it == marks.end() ? *marks.begin() : *it;
        } else {
            auto it = marks.lower_bound(sel.start_line);
            to = it == marks.begin() ? *marks.rbegin() : *std::prev(it);
        }
        pane->Set_Char_Selection(CodePane::Sel{to, 1, to, 1});
        return;
    }
    if (code == L"CommentBlock" || code == L"UncommentBlock") {
        if (cm->CountOfLines() == 0) return;
        long first, last;
        Block_Lines(*pane, first, last);
        for (long l = first; l <= last; ++l) {
            std::wstring t(cm->Line(l));
            if (code == L"CommentBlock") {
                cm->ReplaceLine(l, L"'" + t);
            } else {
                size_t p = t.find_first_not_of(L' ');
                if (p != std::wstring::npos && t[p] == L'\'') cm->ReplaceLine(l, t.erase(p, 1));
            }
        }
        command_log_.back() += L" " + std::to_wstring(first) + L"-" + std::to_wstring(last);
        return;
    }
    if (code == L"Copy" || code == L"Cut" || code == L"Paste") {
        if (pane) Edit_Clipboard(*pane, code == L"Copy" ? Clip_Edit::Copy : code == L"Cut" ? Clip_Edit::Cut : Clip_Edit::Paste);
        return;
    }
    if (code == L"Undo" || code == L"Redo") {
        code == L"Undo" ? Undo_Edit(*pane) : Redo_Edit(*pane);
        return;
    }
    if (code == L"SelectAll") {
        long n = std::max(1L, cm->CountOfLines());
        long len = cm->CountOfLines() ? static_cast<long>(cm->Line(n).size()) : 0;
        pane->Set_Char_Selection(CodePane::Sel{1, 1, n, len + 1});
        return;
    }
}

}  // namespace vbe
