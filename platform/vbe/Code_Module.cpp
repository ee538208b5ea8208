#include "platform/vbe/Code_Module.h"
#include "platform/vbe/Vbe_Desktop.h"

#include <algorithm>

#include "platform/vbe/Code_Scan.h"
#include "platform/vbe/Vbe.h"
#include "platform/vbe/Vbe_Sim.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"

namespace vbe {

namespace {

// A hash of a procedure's name as the editor compares names (ASCII letters folded) and its kind.
std::size_t Proc_Key(std::wstring_view name, vbext_ProcKind kind) {
    std::size_t h = 1469598103934665603ULL ^ static_cast<std::size_t>(kind);
    for (wchar_t c : name) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 32);
        h = (h ^ static_cast<std::size_t>(c)) * 1099511628211ULL;
    }
    return h;
}

}  // namespace

// ---- CodeModule ----------------------------------------------------------------------------------

CodeModule::CodeModule(std::weak_ptr<VBComponent> parent) : parent_(std::move(parent)) {}

std::wstring CodeModule::Name() const {
    auto p = Parent();
    return p ? p->Name() : std::wstring();
}

vb::Obj<vbe::VBE> CodeModule::VBE() const {
    auto p = Parent();
    return p ? p->VBE() : nullptr;
}

void CodeModule::Check_Line(long line, long last) const {
    if (line < 1 || line > last) vb::Raise(vb::vbErrSubscript);
}

void CodeModule::Check_Writable() const {
    auto comp = Parent();
    if (!comp) return;
    auto comps = comp->Collection();
    auto proj = comps ? comps->Parent() : nullptr;
    if (proj && proj->Protection() == vbext_pp_locked) vb::Raise(vbeErrProjectLocked, L"Project is locked");
    if (sim::Take_Edit_Failure()) vb::Raise(sim::Edit_Failure_Number, L"The module cannot be changed now");
}

std::wstring CodeModule::Lines(long start, long count) const {
    ++read_count_;
    if (count < 0) vb::Raise(vb::vbErrInvalidCall);
    if (count == 0 || (start == 1 && CountOfLines() == 0)) return {};
    Check_Line(start, CountOfLines());
    long last = std::min(CountOfLines(), start + count - 1);
    std::wstring out;
    for (long i = start; i <= last; ++i) {
        if (i > start) out += L"\r\n";
        out += Read()[static_cast<size_t>(i - 1)];
    }
    return out;
}

void CodeModule::Raise_Line() { vb::Raise(vb::vbErrSubscript); }

std::wstring_view CodeModule::No_Line(long line) const {
    if (line != 1 || !lines_.empty()) Raise_Line();
    return {};
}

void CodeModule::Line_Into(long line, std::wstring& out) const {
    ++read_count_;
    if (line < 1 || line > CountOfLines()) {
        (void)No_Line(line);
        return;
    }
    lines_.Append_Line(static_cast<size_t>(line - 1), out);
}

long CodeModule::Line_Length(long line) const {
    ++read_count_;
    if (line < 1 || line > CountOfLines()) return static_cast<long>(No_Line(line).size());
    return static_cast<long>(lines_.Length(static_cast<size_t>(line - 1)));
}

const Code_Lines& CodeModule::Unpacked() const {
    if (reading_) lines_.Lend(*reading_);
    else lines_.Unpack();
    return lines_;
}

const Code_Lines& CodeModule::Lines_Now() const {
    if (!lines_.Packed()) return lines_;
    if (reading_) return Unpacked();
    // Unpacked into one copy kept from module to module; nothing read from it outlives the caller.
    static thread_local Code_Lines scratch;
    lines_.Unpack_Into(scratch);
    return scratch;
}

CodeModule::Reading::Reading(const CodeModule& cm, std::wstring& room) : cm_(cm), outer_(cm.reading_ != nullptr) {
    // The lines are unpacked into the room when one is first read; an inner Reading reads the outer one's.
    if (!outer_) cm.reading_ = &room;
}

CodeModule::Reading::~Reading() {
    if (outer_) return;
    cm_.lines_.Take_Back(*cm_.reading_);
    cm_.reading_ = nullptr;
}

void CodeModule::Index() const {
    if (indexed_) return;
    // The table keeps nothing of the lines it was made from: a packed module is not unpacked for it.
    Scan_Result r = Scan_Procs(Lines_Now());
    decl_lines_ = r.decl_lines;
    proc_names_ = std::move(r.names);
    names_moved_.Move();
    procs_.clear();
    procs_.reserve(r.procs.size());
    for (const Scan_Proc& p : r.procs)
        procs_.push_back(Proc_Range{std::wstring_view(proc_names_).substr(p.name_at, p.name_len), p.kind, p.start, p.body, p.count});
    proc_by_name_.clear();
    proc_by_name_.reserve(procs_.size());
    for (std::size_t i = 0; i < procs_.size(); ++i) proc_by_name_.emplace_back(Proc_Key(procs_[i].name, procs_[i].kind), i);
    std::sort(proc_by_name_.begin(), proc_by_name_.end());
    // Within a key the procedures stand in code order: one is the first of its name and kind unless
    // one before it in its key has them.
    for (auto b = proc_by_name_.begin(); b != proc_by_name_.end();) {
        auto e = b + 1;
        while (e != proc_by_name_.end() && e->first == b->first) ++e;
        for (auto it = b + 1; it != e; ++it) {
            Proc_Range& p = procs_[it->second];
            for (auto q = b; q != it && p.first_of_name; ++q)
                if (procs_[q->second].kind == p.kind && Same_Name(procs_[q->second].name, p.name)) p.first_of_name = false;
        }
        b = e;
    }
    last_proc_ = procs_.size();
    indexed_ = true;
}

const std::vector<CodeModule::Proc_Range>& CodeModule::Procs() const {
    Index();
    return procs_;
}

long CodeModule::CountOfDeclarationLines() const {
    Index();
    return decl_lines_;
}

vb::Held_View CodeModule::ProcOfLine(long line, vbext_ProcKind& kind) const {
    Check_Line(line, std::max(1L, CountOfLines()));
    Index();
    kind = vbext_pk_Proc;
    if (line <= decl_lines_ || procs_.empty() || line < procs_.front().start) return {std::wstring_view(), names_moved_};
    // Callers walking the module in code order ask for the procedure after the one found last.
    std::size_t at = last_proc_ + 1;
    if (at >= procs_.size() || line < procs_[at].start || (at + 1 < procs_.size() && line >= procs_[at + 1].start)) {
        auto it = std::upper_bound(procs_.begin(), procs_.end(), line,
                                   [](long l, const Proc_Range& p) { return l < p.start; });
        at = static_cast<std::size_t>(it - 1 - procs_.begin());
    }
    const Proc_Range& p = procs_[at];
    kind = p.kind;
    // Callers go on to ask for this procedure's lines by name: let Find_Proc take it without
    // hashing, unless an earlier procedure of the same name and kind is the one a look-up gives.
    if (p.first_of_name) last_proc_ = at;
    return {p.name, names_moved_};
}

const CodeModule::Proc_Range& CodeModule::Find_Proc(std::wstring_view name, vbext_ProcKind kind) const {
    // Asked with the very name ProcOfLine or a look-up gave last (a view of the procedure's own).
    if (indexed_ && last_proc_ < procs_.size()) {
        const Proc_Range& p = procs_[last_proc_];
        if (p.name.data() == name.data() && p.name.size() == name.size() && p.kind == kind && p.first_of_name) return p;
    }
    Index();
    // Asked again with the very name found last, or with the next procedure's (callers walking the
    // module in code order): that procedure, without hashing the name.
    for (const std::size_t at : {last_proc_, last_proc_ + 1}) {
        if (at >= procs_.size() || !procs_[at].first_of_name) continue;
        const Proc_Range& p = procs_[at];
        if (p.kind == kind && p.name == name) {
            last_proc_ = at;
            return p;
        }
    }
    // The first in code order among the procedures of that name and kind, as a scan would find.
    const Proc_Range* found = nullptr;
    const std::size_t key = Proc_Key(name, kind);
    auto b = std::lower_bound(proc_by_name_.begin(), proc_by_name_.end(), std::pair<std::size_t, std::size_t>(key, 0));
    for (auto it = b; it != proc_by_name_.end() && it->first == key; ++it) {
        const Proc_Range& p = procs_[it->second];
        if (p.kind == kind && Same_Name(p.name, name) && (!found || &p < found)) found = &p;
    }
    if (!found) vb::Raise(vbeErrProcNotFound);
    last_proc_ = static_cast<std::size_t>(found - procs_.data());
    return *found;
}

long CodeModule::ProcStartLine(std::wstring_view name, vbext_ProcKind kind) const { return Find_Proc(name, kind).start; }
long CodeModule::ProcBodyLine(std::wstring_view name, vbext_ProcKind kind) const { return Find_Proc(name, kind).body; }
long CodeModule::ProcCountLines(std::wstring_view name, vbext_ProcKind kind) const { return Find_Proc(name, kind).count; }
CodeModule::Proc_Lines_Of CodeModule::Proc_Lines(std::wstring_view name, vbext_ProcKind kind) const {
    const Proc_Range& p = Find_Proc(name, kind);
    return {p.start, p.body, p.count};
}

bool CodeModule::Find(std::wstring_view target, long& start_line, long& start_col, long& end_line, long& end_col,
                      bool whole_word, bool match_case, bool pattern_search) const {
    ++find_count_;
    long n = CountOfLines();
    if (n == 0 || target.empty()) return false;
    long sl = std::max(1L, start_line);
    long el = (end_line < 0 || end_line > n) ? n : end_line;
    if (sl > n || el < sl) return false;
    for (long ln = sl; ln <= el; ++ln) {
        const std::wstring_view text = Read()[static_cast<size_t>(ln - 1)];
        long from = ln == sl ? std::max(1L, vb::Cnv_Byt_Chr(text, std::max(1L, start_col))) : 1;
        long to = static_cast<long>(text.size()) + 1;  // exclusive, in characters
        if (ln == el && end_col >= 0) to = std::min(to, vb::Cnv_Byt_Chr(text, std::max(1L, end_col)));
        Find_Hit hit;
        if (!Find_In_Line(text, target, from - 1, to - 1, whole_word, match_case, pattern_search, hit)) continue;
        start_line = ln;
        end_line = ln;
        start_col = vb::Cnv_Chr_Byt(text, hit.pos + 1);
        end_col = vb::Cnv_Chr_Byt(text, hit.pos + hit.len + 1);
        return true;
    }
    return false;
}

void CodeModule::Edited(long at, long delta) {
    ++edit_count_;
    dirty_ = true;
    read_as_.clear();
    indexed_ = false;
    if (delta != 0) {
        // Hidden lines and bookmarks follow the lines they belong to. The hidden lines of deleted
        // lines come loose where those lines stood (their order stays); bookmarks of deleted lines go.
        for (auto& h : hidden_) {
            if (delta < 0 && h.after >= at && h.after < at - delta) {
                h.after = at - 1;
                h.loose = true;
            } else if (h.after >= at) {
                h.after += delta;
            }
            // A member whose line is deleted is gone: its lines go to a member of their name, if any.
            if (h.owner > 0 && delta < 0 && h.owner >= at && h.owner < at - delta) h.owner = Hidden_Line::Free;
            else if (h.owner >= at) h.owner += delta;
        }
        std::set<long> marks;
        for (long b : bookmarks_) {
            if (delta < 0 && b >= at && b < at - delta) continue;
            marks.insert(b >= at ? b + delta : b);
        }
        bookmarks_ = std::move(marks);
    }
    // An edit the pane did not make ends what its Undo and Redo could replay (Pane_Edit.h).
    if (pane_ && !pane_->History().pane_edit) pane_->History().Forget();
    if (pane_) pane_->Lines_Moved(at, delta);
}

void CodeModule::InsertLines(long line, std::wstring_view text) {
    Check_Writable();
    Check_Line(line, CountOfLines() + 1);
    Bind_Attributes();
    lines_.Unpack();
    const long count = static_cast<long>(lines_.Splice(static_cast<size_t>(line - 1), 0, text));
    Edited(line, count);
}

void CodeModule::DeleteLines(long start, long count) {
    Check_Writable();
    if (count < 0) vb::Raise(vb::vbErrInvalidCall);
    if (count == 0) return;
    Check_Line(start, CountOfLines());
    if (start + count - 1 > CountOfLines()) vb::Raise(vb::vbErrSubscript);
    Bind_Attributes();
    lines_.Unpack();
    lines_.Erase(static_cast<size_t>(start - 1), static_cast<size_t>(count));
    Edited(start, -count);
}

// Whether putting `text` in place of `line` leaves the procedure table as it is: a line below the
// first header, not joined to the line above, that was and stays a plain line.
bool CodeModule::Keeps_Index(long line, std::wstring_view text) const {
    if (!indexed_ || procs_.empty() || line <= procs_.front().body) return false;
    if (Continues(Read()[static_cast<size_t>(line - 2)])) return false;
    return Is_Plain_Line(Read()[static_cast<size_t>(line - 1)]) && Is_Plain_Line(text);
}

namespace {

// Whether the last piece of `text` (lines joined by line breaks) ends as `was` ended: the text
// behind the caret when Enter split the line (the indent Enter adds kept apart).
bool Ends_Last_Piece(std::wstring_view was, std::wstring_view text) {
    const size_t at = text.find_last_of(L"\r\n");
    if (at == std::wstring_view::npos) return false;
    const std::wstring_view last = text.substr(at + 1);
    return !last.empty() && !was.empty() && last.back() == was.back();
}

std::wstring_view Bare_Name(std::wstring_view name) {
    return name.size() > 2 && name.front() == L'[' && name.back() == L']' ? name.substr(1, name.size() - 2) : name;
}

// The member an attribute line inside the code speaks of: "Attribute Item.VB_UserMemId = 0" gives
// "Item" (brackets of an escaped name taken off); false for any other hidden line.
bool Attribute_Member(std::wstring_view line, std::wstring_view& member) {
    auto skip = [&](size_t i) {
        while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) ++i;
        return i;
    };
    size_t i = skip(0);
    if (line.size() < i + 10 || !Same_Name(line.substr(i, 9), L"Attribute") || (line[i + 9] != L' ' && line[i + 9] != L'\t'))
        return false;
    i = skip(i + 10);
    const size_t dot = line.find_first_of(L".= \t", i);
    if (dot == std::wstring_view::npos || line[dot] != L'.' || dot == i) return false;
    member = Bare_Name(line.substr(i, dot - i));
    return true;
}

}  // namespace

void CodeModule::ReplaceLine(long line, std::wstring_view text) {
    Check_Writable();
    Check_Line(line, CountOfLines());
    Bind_Attributes();
    lines_.Unpack();
    // A member's line typed on keeps the member: its attribute lines go with it, under the name the line
    // gives it now.
    const bool member_edit = Near_Attributes(line);
    Member_At was;
    std::vector<size_t> owned;
    if (member_edit) {
        was = Member_Of(line);
        owned = Attributes_Of(was);
    }
    for (auto& h : hidden_)
        if (h.after == line) h.loose = true;
    sim::Record_Edit(*this, line, Read()[static_cast<size_t>(line - 1)], text);
    // Typing inside a procedure body changes one line: the procedure table then stays as it is.
    const bool keep = text.find_first_of(L"\r\n") == std::wstring_view::npos && Keeps_Index(line, text);
    // A line split in two or more keeps its hidden lines below the piece that ends as it ended (Enter
    // typed inside it: the rest of the line, with its end, goes down, and what followed it with it).
    const bool end_moves = Ends_Last_Piece(Read()[static_cast<size_t>(line - 1)], text);
    const long extra = static_cast<long>(lines_.Splice(static_cast<size_t>(line - 1), 1, text)) - 1;
    Edited(line + 1, extra);
    if (keep) indexed_ = true;
    if (extra > 0 && end_moves)
        for (auto& h : hidden_)
            if (h.after == line) h.after = line + extra;
    if (!member_edit) return;
    // The member's line now: the piece its attribute lines stand below, else the first of the pieces
    // that is a member's line.
    const long below = was.end > line ? was.end + extra : end_moves ? line + extra : line;
    Member_At now = Member_Of(below);
    for (long l = line; now.names.empty() && l <= line + extra; ++l)
        if (Member_At m = Member_Of(l); !m.names.empty()) now = std::move(m);
    // A line that bore two members (joined, then split again): a piece that declares the name an attribute
    // line is written under is that member's line, and the line stays bound to it under its name.
    if (extra > 0)
        for (long l = line; l <= line + extra; ++l) {
            const Member_At m = Member_Of(l);
            if (m.names.empty() || m.end == now.end) continue;
            auto declares = [&](const Member_At& at, std::wstring_view member) {
                return std::any_of(at.names.begin(), at.names.end(), [&](const std::wstring& n) { return Same_Name(n, member); });
            };
            std::erase_if(owned, [&](size_t i) {
                std::wstring_view member;
                if (!Attribute_Member(hidden_[i].text, member) || !declares(m, member) || declares(now, member)) return false;
                hidden_[i].owner = m.end;
                return true;
            });
            l = m.end;
        }
    Follow_Member(was, now, owned);
}


long CodeModule::Logical_First(long line) const {
    while (line > 1 && Continues(Read()[static_cast<size_t>(line - 2)])) --line;
    return line;
}

long CodeModule::Logical_Last(long line) const {
    while (line < CountOfLines() && Continues(Read()[static_cast<size_t>(line - 1)])) ++line;
    return line;
}

std::wstring CodeModule::Logical_Text(long first, long last) const {
    std::wstring out;
    for (long l = first; l <= last; ++l) {
        std::wstring_view t = Read()[static_cast<size_t>(l - 1)];
        if (l < last) {
            while (!t.empty() && (t.back() == L' ' || t.back() == L'\t')) t.remove_suffix(1);
            t.remove_suffix(1);  // the "_" that continues it
        }
        out += t;
    }
    return out;
}

std::vector<std::wstring> CodeModule::Declared_At(long first, long last, long& end) const {
    std::vector<std::wstring> out;
    for (long l = Logical_First(first); l <= last && l <= decl_lines_; l = end + 1) {
        end = Logical_Last(l);
        const std::wstring text = Logical_Text(l, end);
        for (std::wstring_view name : Declared_Names(text)) out.emplace_back(name);
        if (!out.empty()) break;
    }
    return out;
}

// The line below which a member's attributes stand: the last line of its procedure header (the one
// holding `near` when several procedures share the name), else of the declaration declaring it in the
// declarations part (the one holding `near` when several do), else of the first statement there naming
// it; -1 when the module declares no such member.
long CodeModule::Member_Line(std::wstring_view member, long near) const {
    Index();
    const Proc_Range* found = nullptr;
    for (const Proc_Range& p : procs_) {
        if (!Same_Name(Bare_Name(p.name), member)) continue;
        if (!found || (near >= p.start && near < p.start + p.count)) found = &p;
        if (near >= p.start && near < p.start + p.count) break;
    }
    if (found) return Logical_Last(found->body);
    long declared = -1, named = -1;
    for (long l = 1, end = 0; l <= decl_lines_; l = end + 1) {
        end = Logical_Last(l);
        const std::wstring_view t = Read()[static_cast<size_t>(l - 1)];
        const size_t k = t.find_first_not_of(L" \t");
        if (k == std::wstring_view::npos || t[k] == L'\'') continue;
        const std::wstring text = Logical_Text(l, end);
        const auto names = Declared_Names(text);
        if (std::any_of(names.begin(), names.end(), [&](std::wstring_view n) { return Same_Name(n, member); })) {
            if (declared < 0 || (near >= l && near <= end)) declared = end;
            if (near >= l && near <= end) break;
            continue;
        }
        Find_Hit hit;
        if (named < 0 && Find_In_Line(text, member, 0, static_cast<long>(text.size()), true, false, false, hit)) named = end;
    }
    return declared >= 0 ? declared : named;
}

CodeModule::Member_At CodeModule::Member_Of(long line) const {
    Member_At out;
    out.end = line;
    Index();
    if (line <= decl_lines_) {
        long end = 0;
        out.names = Declared_At(line, line, end);
        if (!out.names.empty()) {
            out.declaration = true;
            out.end = end;
        }
        return out;
    }
    auto it = std::upper_bound(procs_.begin(), procs_.end(), line, [](long l, const Proc_Range& p) { return l < p.start; });
    if (it == procs_.begin()) return out;
    const Proc_Range& p = *(it - 1);
    const long end = Logical_Last(p.body);
    if (line < p.body || line > end) return out;
    out.kind = p.kind;
    out.end = end;
    out.names.emplace_back(Bare_Name(p.name));
    return out;
}

bool CodeModule::Near_Attributes(long line) const {
    if (hidden_.empty()) return false;
    // Only a line that ends a header or declaration, or is continued down to one, has attribute lines
    // below it: other lines are passed without reading the procedure table.
    const bool continued = Continues(Read()[static_cast<size_t>(line - 1)]);
    auto reaches = [&](long target) {
        if (target == line) return true;
        if (!continued || target < line) return false;
        long l = line;
        while (l < target && Continues(Read()[static_cast<size_t>(l - 1)])) ++l;
        return l == target;
    };
    if (std::any_of(hidden_.begin(), hidden_.end(), [&](const Hidden_Line& h) { return reaches(h.after) || (h.owner > 0 && reaches(h.owner)); }))
        return true;
    // A free attribute line goes to the member of its name nearest to where it stands: a line naming
    // such a member is read as well.
    const std::wstring_view text = Read()[static_cast<size_t>(line - 1)];
    return std::any_of(hidden_.begin(), hidden_.end(), [&](const Hidden_Line& h) {
        std::wstring_view member;
        Find_Hit hit;
        return h.owner == Hidden_Line::Free && Attribute_Member(h.text, member) &&
               Find_In_Line(text, member, 0, static_cast<long>(text.size()), true, false, false, hit);
    });
}

void CodeModule::Bind_Attributes() {
    if (!unbound_) return;
    unbound_ = false;
    for (Hidden_Line& h : hidden_) {
        if (h.owner != Hidden_Line::Unbound) continue;
        std::wstring_view member;
        if (!Attribute_Member(h.text, member)) {
            h.owner = Hidden_Line::No_Member;
        } else if (h.loose) {
            h.owner = Hidden_Line::Free;
        } else {
            // The member of its name nearest to where it stands; none when only a statement naming it is there.
            const long at = Member_Line(member, h.after);
            const Member_At m = at > 0 ? Member_Of(at) : Member_At{};
            const bool declares = m.end == at && std::any_of(m.names.begin(), m.names.end(), [&](const std::wstring& n) { return Same_Name(n, member); });
            h.owner = declares ? at : Hidden_Line::No_Member;
        }
    }
}

std::vector<size_t> CodeModule::Attributes_Of(const Member_At& m) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < hidden_.size(); ++i) {
        const Hidden_Line& h = hidden_[i];
        std::wstring_view member;
        if (!Attribute_Member(h.text, member)) continue;
        // A free line is the member's where it would be placed: a member of its name whose line stands nearest.
        if (h.owner == m.end ||
            (h.owner == Hidden_Line::Free && !m.names.empty() &&
             std::any_of(m.names.begin(), m.names.end(), [&](const std::wstring& n) { return Same_Name(n, member); }) &&
             Member_Line(member, h.after) == m.end))
            out.push_back(i);
    }
    return out;
}

namespace {

// An attribute line's member written as `name`.
void Rename_Member(CodeModule::Hidden_Line& h, std::wstring_view name) {
    std::wstring_view member;
    if (!Attribute_Member(h.text, member)) return;
    h.text.replace(static_cast<size_t>(member.data() - h.text.data()), member.size(), name);
}

}  // namespace

void CodeModule::Follow_Member(const Member_At& was, const Member_At& now, const std::vector<size_t>& owned) {
    for (size_t i : owned) hidden_[i].owner = now.end;
    // No member there now (in transit with the line until one is declared there again), members that
    // cannot be paired with those it declared, or a header become a declaration: the names stay.
    if (now.names.empty() || (!was.names.empty() && (was.names.size() != now.names.size() || was.declaration != now.declaration)))
        return;
    // A line whose name is none of those the line declared (a name typed away, the line no member's while
    // it was typed on) takes the name declared in the one empty place, or the one name declared.
    long open = -1;
    if (was.names.empty()) {
        if (now.names.size() == 1) open = 0;
    } else if (std::count(was.names.begin(), was.names.end(), std::wstring()) == 1) {
        open = std::find(was.names.begin(), was.names.end(), std::wstring()) - was.names.begin();
    }
    for (size_t i : owned) {
        Hidden_Line& h = hidden_[i];
        std::wstring_view member;
        if (!Attribute_Member(h.text, member)) continue;
        long k = -1;
        for (size_t j = 0; j < was.names.size() && k < 0; ++j)
            if (!was.names[j].empty() && Same_Name(was.names[j], member)) k = static_cast<long>(j);
        if (k < 0) k = open;
        if (k < 0) continue;
        const std::wstring& to = now.names[static_cast<size_t>(k)];
        if (to.empty() || Same_Name(to, member)) continue;  // a name typed away keeps its lines until one is typed anew
        // An accessor typed on beside the property's others takes its own lines along and leaves theirs.
        Rename_Member(h, to);
    }
}

const std::vector<CodeModule::Hidden_Line>& CodeModule::Placed_Hidden() const {
    if (std::none_of(hidden_.begin(), hidden_.end(), [](const Hidden_Line& h) { return h.loose; })) return hidden_;
    placed_.clear();
    for (const Hidden_Line& h : hidden_) {
        std::wstring_view member;
        if (!h.loose || !Attribute_Member(h.text, member)) {
            placed_.push_back(h);
            continue;
        }
        // Below its member's line, else below the member of its name nearest to where it stood.
        const long at = h.owner > 0 && Member_Line(member, h.owner) == h.owner ? h.owner : Member_Line(member, h.after);
        if (at >= 0) placed_.push_back(Hidden_Line{at, h.text, true});  // else gone with its member
    }
    std::stable_sort(placed_.begin(), placed_.end(),
                     [](const Hidden_Line& a, const Hidden_Line& b) { return a.after < b.after; });
    return placed_;
}

std::vector<std::wstring> CodeModule::Member_Attributes(long line) const {
    std::vector<std::wstring> out;
    for (const Hidden_Line& h : Placed_Hidden()) {
        std::wstring_view member;
        if (h.after == line && Attribute_Member(h.text, member)) out.push_back(h.text);
    }
    return out;
}

void CodeModule::Add_Member_Attribute(long after, std::wstring_view text) {
    Check_Writable();
    if (after < 0 || after > CountOfLines()) vb::Raise(vb::vbErrSubscript);
    std::erase_if(hidden_, [&](const Hidden_Line& h) { return h.loose && h.text == text; });
    const auto at = std::upper_bound(hidden_.begin(), hidden_.end(), after,
                                     [](long a, const Hidden_Line& h) { return a < h.after; });
    hidden_.insert(at, Hidden_Line{after, std::wstring(text)});
    unbound_ = true;
    ++edit_count_;
    dirty_ = true;
    read_as_.clear();
}

void CodeModule::AddFromString(std::wstring_view text) {
    InsertLines(CountOfDeclarationLines() + 1, text);
}

void CodeModule::Keyword_Case_Line(long line) {
    if (line < 1 || line > CountOfLines()) return;
    lines_.Unpack();
    bool comment = In_Comment(lines_, line);
    std::wstring read;
    if (!Keyword_Case(lines_.Chars(static_cast<size_t>(line - 1)), comment, &read)) return;
    if (!dirty_) read_as_.emplace_back(line, std::move(read));  // a line typed on before a save
    ++edit_count_;
    indexed_ = false;
}

void CodeModule::Load_Code(Code_Lines lines, std::vector<Hidden_Line> hidden) {
    lines_ = std::move(lines);
    // The editor reads every line as it loads the module.
    read_as_ = Keyword_Case_Lines(lines_);
    // Kept packed until its lines are read (Read); a reader of every module reads them unpacked
    // apart (Reading).
    lines_.Pack();
    hidden_ = std::move(hidden);
    unbound_ = !hidden_.empty();
    bookmarks_.clear();
    indexed_ = false;
    dirty_ = false;
    if (pane_) pane_->History().Forget();
    if (pane_) pane_->Lines_Moved(1, 0);
}

std::shared_ptr<vbe::CodePane> CodeModule::CodePane() {
    if (!pane_ || (pane_->Window() && !pane_->Window()->Open())) {
        pane_ = std::make_shared<vbe::CodePane>(weak_from_this());
        pane_->Window();
    }
    return pane_;
}

// ---- CodePane ------------------------------------------------------------------------------------

CodePane::CodePane(std::weak_ptr<vbe::CodeModule> module) : module_(std::move(module)) {}

vb::Obj<vbe::Window> CodePane::Window() {
    if (!window_) {
        auto cm = CodeModule();
        auto vbe = cm ? cm->VBE() : nullptr;
        if (vbe) window_ = vbe->Open_Code_Window(shared_from_this());
    }
    return window_;
}

std::shared_ptr<CodePanes> CodePane::Collection() const {
    auto cm = CodeModule();
    auto vbe = cm ? cm->VBE() : nullptr;
    return vbe ? vbe->CodePanes() : nullptr;
}

namespace {
std::wstring_view Line_Or_Empty(const CodeModule* cm, long line) {
    if (!cm || line < 1 || line > cm->CountOfLines()) return {};
    return cm->All_Lines()[static_cast<size_t>(line - 1)];
}
}  // namespace

void CodePane::GetSelection(long& start_line, long& start_col, long& end_line, long& end_col) const {
    auto cm = CodeModule();
    start_line = sel_.start_line;
    end_line = sel_.end_line;
    start_col = vb::Cnv_Chr_Byt(Line_Or_Empty(cm.get(), sel_.start_line), sel_.start_col);
    end_col = vb::Cnv_Chr_Byt(Line_Or_Empty(cm.get(), sel_.end_line), sel_.end_col);
}

void CodePane::SetSelection(long start_line, long start_col, long end_line, long end_col) {
    auto cm = CodeModule();
    long last = std::max(1L, cm ? cm->CountOfLines() : 1L);
    if (start_line < 1 || end_line < 1 || start_line > last || end_line > last || start_col < 1 || end_col < 1)
        vb::Raise(vb::vbErrInvalidCall);
    const std::wstring_view sl = Line_Or_Empty(cm.get(), start_line);
    const std::wstring_view el = Line_Or_Empty(cm.get(), end_line);
    long sc = std::min(vb::Cnv_Byt_Chr(sl, start_col), static_cast<long>(sl.size()) + 1);
    long ec = std::min(vb::Cnv_Byt_Chr(el, end_col), static_cast<long>(el.size()) + 1);
    if (end_line < start_line || (end_line == start_line && ec < sc)) vb::Raise(vb::vbErrInvalidCall);
    Set_Char_Selection(Sel{start_line, sc, end_line, ec});
}

void CodePane::Caret(long& line, long& col) const {
    line = caret_at_start_ ? sel_.start_line : sel_.end_line;
    col = caret_at_start_ ? sel_.start_col : sel_.end_col;
}

void CodePane::Extend_To(long line, long col) {
    long al = caret_at_start_ ? sel_.end_line : sel_.start_line;
    long ac = caret_at_start_ ? sel_.end_col : sel_.start_col;
    bool before = line < al || (line == al && col < ac);
    Set_Char_Selection(before ? Sel{line, col, al, ac} : Sel{al, ac, line, col});
    caret_at_start_ = before;
    // The editor keeps the moving end in view.
    if (line > top_line_ + visible_lines_ - 1) top_line_ = line - visible_lines_ + 1;
}

void CodePane::Mark_Typed() {
    long line, col;
    Caret(line, col);
    typed_line_ = line;
}

void CodePane::Set_Char_Selection(const Sel& sel) {
    if (typed_line_ && (sel.start_line != typed_line_ || sel.end_line != typed_line_)) {
        const long left = typed_line_;
        typed_line_ = 0;
        if (auto cm = CodeModule()) cm->Keyword_Case_Line(left);
    }
    sel_ = sel;
    caret_at_start_ = false;
    // The editor scrolls the caret into view.
    if (sel_.start_line < top_line_)
        top_line_ = sel_.start_line;
    else if (sel_.start_line > top_line_ + visible_lines_ - 1)
        top_line_ = sel_.start_line - visible_lines_ + 1;
    Sync_Desktop_Caret(*this);
}

void CodePane::Set_TopLine(long line) {
    auto cm = CodeModule();
    long last = std::max(1L, cm ? cm->CountOfLines() : 1L);
    top_line_ = std::clamp(line, 1L, last);
    Sync_Desktop_Caret(*this);
}

void CodePane::Set_Visible_Lines(long n) {
    window_lines_ = std::max(1L, n);
    visible_lines_ = split_ ? std::max(1L, window_lines_ / 2) : window_lines_;
}

void CodePane::Set_Split(bool split) {
    if (split && !split_) upper_top_ = top_line_;
    split_ = split;
    Set_Visible_Lines(window_lines_);
}

void CodePane::Show() {
    auto w = Window();
    if (w) w->SetFocus();
}

void CodePane::Lines_Moved(long at, long delta) {
    auto cm = CodeModule();
    long last = std::max(1L, cm ? cm->CountOfLines() : 1L);
    auto move = [&](long& line) {
        if (delta > 0 && line >= at) line += delta;
        if (delta < 0 && line >= at) line = std::max(at, line + delta);
        line = std::clamp(line, 1L, last);
    };
    move(sel_.start_line);
    move(sel_.end_line);
    // A typed line joined to the line above goes on there.
    if (typed_line_ && delta < 0 && typed_line_ >= at && typed_line_ < at - delta) typed_line_ = at - 1;
    else if (typed_line_ && typed_line_ >= at) typed_line_ += delta;
    if (typed_line_ < 1 || typed_line_ > last) typed_line_ = 0;
    auto clamp_col = [&](long line, long& col) {
        long len = static_cast<long>(Line_Or_Empty(cm.get(), line).size());
        col = std::clamp(col, 1L, len + 1);
    };
    clamp_col(sel_.start_line, sel_.start_col);
    clamp_col(sel_.end_line, sel_.end_col);
    top_line_ = std::clamp(top_line_, 1L, last);
    upper_top_ = std::clamp(upper_top_, 1L, last);
}

}  // namespace vbe
