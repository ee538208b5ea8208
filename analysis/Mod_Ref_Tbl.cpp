// The reference texts: the table that holds every module's text joined into one (Ref_Tbl), and the
// cursor that reads a caller's records out of a text (Set_Ref_Fld).
#include <algorithm>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "core/Mod_Main_Err.h"
#include "runtime/Text_Cmp.h"

namespace Mod_Ref {

namespace {
// Fewer texts replaced in place than this move to the table's end one at a time (Mov_Ord).
constexpr size_t Mov_Few = 8;
}  // namespace

bool Set_Ref_Fld(std::wstring_view text, Ref_Fld& cursor) try {
    const std::wstring fltMdl = cursor.CeeMdl, fltMem = cursor.CeeMem;
    if (cursor.StrPos < 1) cursor.StrPos = 1;
    const std::wstring pattern = L"%" + cursor.CalMdl + L"." + cursor.CalPrc + L"#";
    size_t from = static_cast<size_t>(cursor.StrPos - 1);
    for (;;) {
        const size_t p = text.find(pattern, from);
        if (p == npos) return false;
        cursor.StrPos = static_cast<long>(p) + 1;
        const size_t cee = p + pattern.size();
        size_t bar = text.find(L'|', cee);
        if (bar == npos) bar = text.size();
        const std::wstring_view callee = text.substr(cee, bar - cee);
        const size_t dot = callee.find(L'.');
        cursor.CeeMdl = std::wstring(callee.substr(0, dot));
        cursor.CeeMem = dot == npos ? std::wstring() : std::wstring(callee.substr(dot + 1));
        size_t next = bar < text.size() ? text.find(L'%', bar) : npos;
        if (next == npos) next = text.size();
        if (next > bar + 1) {
            cursor.LinLst = std::wstring(text.substr(bar + 1, next - bar - 2));
            cursor.ErrPrt = std::wstring(text.substr(next - 1, 1));
        } else {
            cursor.LinLst.clear();
            cursor.ErrPrt.clear();
        }
        cursor.NxtPos = static_cast<long>(next) + 1;
        // A callee asked for as a word spells it: names compare as identifiers.
        if ((fltMdl.empty() && fltMem.empty()) ||
            (vb::Eq_Idn(cursor.CeeMem, fltMem) && (fltMdl.empty() || vb::Eq_Idn(cursor.CeeMdl, fltMdl))))
            return true;
        from = next;
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Ref_Fld");
}

// A text stands apart, in blocks taken from the system, while a pass that replaces most texts runs
// (Defer), and outside one when the joined text has no room left for it: so that an edit's texts
// cost their own size, not the project's. Outside such a pass the texts apart join the others once
// they come to a quarter of the joined text, into storage with room of a quarter beyond (the gaps
// closed, the order set): the joined text is copied whole only after a quarter of its size was
// added, so that an edit's share of that copy is in proportion to the texts it replaces. Compact
// joins a deferring pass's texts once and gives back what is left over at the end.
void Ref_Tbl::Add(std::wstring_view text, std::wstring_view module) {
    Set_Ord();
    chg_.Move();
    const size_t off = Put_Txt(text);
    spn_.Add(Spn{off, text.size()}, module);
}

// The text written where an added text goes (see Add): its place, with Pnd when it stands apart. A
// join puts the spans in table order first.
size_t Ref_Tbl::Put_Txt(std::wstring_view text) {
    bool append = false;
    const size_t off = Put_Rom(text.size(), append);
    if (append) txt_.append(text);
    else if (!text.empty()) std::wmemcpy(pnd_.back().Data() + (off & Blk_Pos), text.data(), text.size());
    return off;
}

// Room for a text of `len` characters where an added text goes: its place, with Pnd in the last block
// kept apart (counted as used, to be written there), else at the joined text's end, where it is to be
// appended (`append`; the storage holds it already). A join, which puts the spans in table order and
// moves every text, comes first.
size_t Ref_Tbl::Put_Rom(size_t len, bool& append) {
    const bool full = !dfr_ && !txt_.empty() && txt_.size() + len > txt_.capacity();
    if (full) {
        size_t apart = len;
        for (const Pnd_Blk& b : pnd_) apart += b.Used;
        const size_t live = txt_.size() - ded_;
        if (apart > live / 4) Joi_Txt(len + (live + apart) / 4);
        else ord_ = false;  // read in table order only once joined
    }
    mvd_ += len;
    append = false;
    if (dfr_ || (full && !ord_)) {
        if (pnd_.empty() || pnd_.back().Cap - pnd_.back().Used < len) {
            const size_t cap = std::max(Blk_Chr, len);
            pnd_.push_back(Pnd_Blk{vb::Sys_Blk(cap * sizeof(wchar_t)), cap, 0});
        }
        Pnd_Blk& b = pnd_.back();
        const size_t off = Pnd | ((pnd_.size() - 1) << Blk_Sft) | b.Used;
        b.Used += len;
        return off;
    }
    if (txt_.size() + len > txt_.capacity()) txt_.reserve(txt_.size() + len);
    append = true;
    return txt_.size();
}

// The joined text's storage made exactly `size` long (a string's reserve would double it).
void Ref_Tbl::Rsv_Txt(size_t size) {
    std::wstring t;
    t.reserve(size);
    t.append(txt_);
    txt_.swap(t);
    mvd_ += txt_.size();
}

void Ref_Tbl::Remove(std::wstring_view module) {
    Set_Ord();
    chg_.Move();
    const Spn gone = spn_.Item(module);
    spn_.Remove(module);
    // One added in this deferring pass stays in its block until Compact.
    if (!(gone.Off & Pnd)) ded_ += gone.Len;
}

// Written where the old text stood, the module moves to the table's end once the order is read
// (Mov_Ord); the joined text keeps the table's order when the old text stood behind the others'.
void Ref_Tbl::Replace(std::wstring_view text, std::wstring_view module) {
    Spn* at = spn_.Find(module);
    const Spn old = at ? *at : spn_.Item(module);  // a missing module raises the key error
    if (dfr_ || (old.Off & Pnd)) {
        Remove(module);
        Add(text, module);
        return;
    }
    chg_.Move();
    if (text.size() > old.Len) {
        // Written where an added text goes, its module moved as one replaced in place moves: the
        // table's list is not shifted for each. The old text's place is left as a gap.
        const size_t off = Put_Txt(text);
        at = spn_.Find(module);  // a join made the spans anew
        ded_ += at->Len;
        at->Off = off;
        at->Len = text.size();
        Put_Tal(at, module, text.size());
        return;
    }
    std::wmemcpy(txt_.data() + old.Off, text.data(), text.size());
    mvd_ += text.size();
    Put_Tal(at, module, text.size());
}

// The text written where it stood (now `len` long): its module to the table's end.
void Ref_Tbl::Put_Tal(Spn* at, std::wstring_view module, size_t len) {
    const Spn* tail = Tal();
    // Behind the others' texts when it stands last already (the one before it stood before it
    // while the order held), or behind the last of them.
    const bool last = tail == at || tail->Off < at->Off;
    ded_ += at->Len - len;
    at->Len = len;
    if (tail != at) {  // to the end, behind those replaced before it
        if (at->Mov) {
            const auto i = std::find(mov_.begin(), mov_.end(), at) - mov_.begin();
            mov_.erase(mov_.begin() + i);
            if (static_cast<size_t>(i) < mvk_.size()) mvk_.erase(mvk_.begin() + i);
        }
        mov_.push_back(at);
        // Their modules are needed only while so few are to move that they move one at a time
        // (Mov_Ord): the list never shrinks until they have moved.
        if (mov_.size() < Mov_Few) mvk_.emplace_back(module);
        at->Mov = mov_.size();
    }
    if (!last) ord_ = false;
}

const Ref_Tbl::Spn* Ref_Tbl::Tal() const {
    if (!mov_.empty()) return mov_.back();
    return spn_.Empty() ? nullptr : &spn_.Item(spn_.Count());
}

void Ref_Tbl::Mov_Ord() const {
    // A few move one at a time (each shifts the list once), by their modules; more, all in one sort.
    if (mov_.size() < Mov_Few) {
        VB_CONTRACT(mvk_.size() == mov_.size(), "each text still to move has its module");
        for (size_t i = 0; i < mov_.size(); ++i) {
            Spn s = *mov_[i];
            s.Mov = 0;
            spn_.Remove(mvk_[i]);
            spn_.Add(s, mvk_[i]);
        }
        mov_.clear();
        mvk_.clear();
        return;
    }
    for (size_t i = 0; i < mov_.size(); ++i) mov_[i]->Mov = i + 1;
    // A stable order by that place: the others keep theirs, before the moved ones.
    spn_.Sort([](const Spn& a, const Spn& b) { return a.Mov < b.Mov; });
    for (Spn* s : mov_) s->Mov = 0;
    mov_.clear();
    mvk_.clear();
}

void Ref_Tbl::Put_Ord(const std::function<size_t(std::wstring_view)>& rank) {
    Set_Ord();
    bool sorted = true;
    size_t last = 0;
    for (long i = 1; i <= spn_.Count(); ++i) {
        Spn& s = spn_.Item(i);
        s.Mov = rank(spn_.Key(i));
        if (s.Mov < last) sorted = false;
        last = s.Mov;
    }
    if (!sorted) {
        chg_.Move();
        spn_.Sort([](const Spn& a, const Spn& b) { return a.Mov < b.Mov; });
        ord_ = false;
    }
    for (Spn& s : spn_) s.Mov = 0;
}

void Ref_Tbl::Clear() {
    chg_.Move();
    mov_.clear();
    mvk_.clear();
    spn_.Clear();
    txt_.clear();
    pnd_.clear();
    ded_ = 0;
    mvd_ = 0;
    ord_ = true;
    dfr_ = false;
}

// The texts, wherever they stand, copied in table order into new storage of their size and `room`
// beyond (by default the room an edit's growth takes, which Compact keeps). The texts kept apart
// stand in table order, block after block: a block is given back once the texts after it are reached.
void Ref_Tbl::Joi_Txt(size_t room) {
    Set_Ord();
    chg_.Move();
    size_t size = 0;
    for (const Spn& s : spn_) size += s.Len;
    if (room == npos) room = size / 16;
    std::wstring all;
    all.reserve(size + room);
    // Written as the blocks go back, a small page at a time: not 2 MB ahead of them.
    if (!pnd_.empty()) vb::Use_Small_Pages(all.data(), (size + room) * sizeof(wchar_t));
    size_t kept = 0;  // the blocks before this one are joined
    for (Spn& s : spn_) {
        if (s.Off & Pnd)
            for (const size_t b = Blk_Of(s.Off); kept < b; ++kept) pnd_[kept].Mem.Release();
        const std::wstring_view t = View(s);
        s.Off = all.size();
        all.append(t);
    }
    mvd_ += all.size();
    txt_.swap(all);
    std::vector<Pnd_Blk>().swap(pnd_);
    ded_ = 0;
    ord_ = true;
}

// While the spans stand in the joined text in table order, each moves down over the gaps before it
// (those before the first gap stay where they are); otherwise the texts are joined anew.
void Ref_Tbl::Cls_Gap() {
    Set_Ord();
    if (!ord_) return Joi_Txt();
    if (!ded_) return;
    chg_.Move();
    size_t at = 0;
    for (Spn& s : spn_) {
        if (s.Off != at) std::wmemmove(txt_.data() + at, txt_.data() + s.Off, s.Len), mvd_ += s.Len;
        s.Off = at;
        at += s.Len;
    }
    txt_.resize(at);
    ded_ = 0;
}

void Ref_Tbl::Compact() {
    dfr_ = false;
    // The texts kept apart join the others; else the gaps are closed.
    if (!pnd_.empty() || !ord_) Joi_Txt();
    else Cls_Gap();
    // Left over from a pass that doubled the storage: kept to the text and a sixteenth more, the room
    // the texts an edit grows take (a quarter more when they outgrow it).
    const size_t fit = txt_.size() + txt_.size() / 16;
    if (txt_.capacity() > fit + fit / 8 + 64) {
        chg_.Move();
        Rsv_Txt(fit);
    }
}

}  // namespace Mod_Ref
