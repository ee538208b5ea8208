#include "platform/office/Word_Story.h"

#include <algorithm>

#include "runtime/Text_Cmp.h"

namespace office::word {

namespace {

struct Pg_Info {
    const wchar_t* name;
    bool doc_wide;
    double initial;
};
// A4 portrait (595.3 x 841.9 points), margins 35 mm at the top and 30 mm elsewhere, a line grid of
// 40 characters by 36 lines: what a new document of the Japanese word processor has.
constexpr Pg_Info Pg_Table[Pg_Count] = {
    {L"LineNumbering.Active", false, 0},
    {L"Orientation", false, 0},
    {L"TopMargin", false, 99.25},
    {L"BottomMargin", false, 85.05},
    {L"LeftMargin", false, 85.05},
    {L"RightMargin", false, 85.05},
    {L"Gutter", false, 0},
    {L"HeaderDistance", false, 42.55},
    {L"FooterDistance", false, 49.6},
    {L"PageWidth", false, 595.3},
    {L"PageHeight", false, 841.9},
    {L"FirstPageTray", false, 0},
    {L"OtherPagesTray", false, 0},
    {L"SectionStart", false, 2},
    {L"OddAndEvenPagesHeaderFooter", true, 0},
    {L"DifferentFirstPageHeaderFooter", false, 0},
    {L"VerticalAlignment", false, 0},
    {L"SuppressEndnotes", false, 0},
    {L"MirrorMargins", true, 0},
    {L"TwoPagesOnOne", true, 0},
    {L"GutterPos", true, 0},
    {L"CharsLine", false, 40},
    {L"LinesPage", false, 36},
    {L"LayoutMode", false, 2},
};

std::shared_ptr<const Mark> With_Depth(const std::shared_ptr<const Mark>& m, int depth) {
    if (!m || m->Para.Depth == depth) return m;
    auto c = std::make_shared<Mark>(*m);
    c->Para.Depth = std::max(0, depth);
    return c;
}

}  // namespace

const wchar_t* Pg_Name(Pg p) { return Pg_Table[static_cast<int>(p)].name; }
bool Pg_Doc_Wide(Pg p) { return Pg_Table[static_cast<int>(p)].doc_wide; }
int Pg_Find(std::wstring_view name) {
    for (int i = 0; i < Pg_Count; ++i)
        if (vb::Eq_Txt(Pg_Table[i].name, name)) return i;
    return -1;
}
Page_Values Default_Page() {
    Page_Values v{};
    for (int i = 0; i < Pg_Count; ++i) v[static_cast<size_t>(i)] = Pg_Table[i].initial;
    return v;
}

Story::Story() {
    Chars.push_back(Pos{Chr_Par, std::make_shared<Char_Props>(), std::make_shared<Mark>()});
}

std::wstring Story::Text(long start, long end) const {
    std::wstring t;
    start = std::clamp(start, 0L, Size());
    end = std::clamp(end, start, Size());
    for (long i = start; i < end; ++i) {
        wchar_t c = Chars[static_cast<size_t>(i)].Ch;
        if (c == Chr_Cell || c == Chr_Row)
            t += L"\r\a";
        else if (c == Chr_Pict)
            t += L'\x01';
        else if (c == Chr_Sect)
            t += L'\f';
        else
            t += c;
    }
    return t;
}

template <class F>
void Story::Each_Anchor(F&& f) {
    std::erase_if(anchors_, [](const std::weak_ptr<Anchor>& w) { return w.expired(); });
    for (auto& w : anchors_)
        if (auto a = w.lock()) f(*a);
}

void Story::Track(const std::shared_ptr<Anchor>& a) { anchors_.push_back(a); }

void Story::Insert(long at, std::vector<Pos> items) {
    long n = static_cast<long>(items.size());
    if (n == 0) return;
    if (sects_ok_) {
        // The breaks after `at` move on; those among the items join in their place.
        auto first = std::lower_bound(sects_.begin(), sects_.end(), at);
        for (auto it = first; it != sects_.end(); ++it) *it += n;
        std::vector<long> added;
        for (long k = 0; k < n; ++k)
            if (items[static_cast<size_t>(k)].Ch == Chr_Sect) added.push_back(at + k);
        sects_.insert(first, added.begin(), added.end());
    }
    Chars.insert(Chars.begin() + at, std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    Each_Anchor([&](Anchor& a) {
        bool start_moves = a.Start > at || (a.Start == at && a.End > a.Start);
        if (a.End > at) a.End += n;
        if (start_moves) a.Start += n;
    });
}

void Story::Erase(long from, long to) {
    long n = to - from;
    if (n <= 0) return;
    if (sects_ok_) {
        // The breaks inside [from, to) go, those after it move back.
        auto first = std::lower_bound(sects_.begin(), sects_.end(), from);
        auto last = std::lower_bound(first, sects_.end(), to);
        for (auto it = last; it != sects_.end(); ++it) *it -= n;
        sects_.erase(first, last);
    }
    Chars.erase(Chars.begin() + from, Chars.begin() + to);
    auto move = [&](long& p) { p = p >= to ? p - n : (p > from ? from : p); };
    Each_Anchor([&](Anchor& a) {
        move(a.Start);
        move(a.End);
    });
}

long Story::Para_Start(long p) const {
    p = std::clamp(p, 0L, Size() - 1);
    while (p > 0 && !Is_Para_End(Chars[static_cast<size_t>(p - 1)].Ch)) --p;
    return p;
}

long Story::Para_End(long p) const {
    p = std::clamp(p, 0L, Size() - 1);
    while (!Is_Para_End(Chars[static_cast<size_t>(p)].Ch)) ++p;
    return p;
}

std::shared_ptr<const Char_Props> Story::Run_At(long p) const {
    p = std::clamp(p, 0L, Size() - 1);
    if (p > Para_Start(p)) return Chars[static_cast<size_t>(p - 1)].Run;
    return Chars[static_cast<size_t>(p)].Run;
}

void Story::Assign(std::vector<Pos> chars) {
    Chars = std::move(chars);
    sects_ok_ = false;
}

const std::vector<long>& Story::Sects() const {
    if (!sects_ok_) {
        sects_.clear();
        for (long i = 0; i < Size(); ++i)
            if (Chars[static_cast<size_t>(i)].Ch == Chr_Sect) sects_.push_back(i);
        sects_ok_ = true;
    }
    return sects_;
}

int Story::Section_Of(long p) const {
    p = std::clamp(p, 0L, Size());
    const auto& s = Sects();
    return static_cast<int>(std::lower_bound(s.begin(), s.end(), p) - s.begin());  // the breaks before p
}

int Story::Section_Count() const { return static_cast<int>(Sects().size()) + 1; }

const Section_Props& Story::Section(int index) const {
    const auto& s = Sects();
    if (index >= 0 && static_cast<size_t>(index) < s.size()) return Chars[static_cast<size_t>(s[static_cast<size_t>(index)])].Mk->Sect;
    return Last_Sect;
}

void Story::Set_Section(int index, const Section_Props& s) {
    const auto& at = Sects();
    if (index >= 0 && static_cast<size_t>(index) < at.size()) {
        Pos& c = Chars[static_cast<size_t>(at[static_cast<size_t>(index)])];
        auto m = std::make_shared<Mark>(*c.Mk);
        m->Sect = s;
        c.Mk = m;
        return;
    }
    Last_Sect = s;
}

long Story::Row_Start(long row_mark) const {
    int d = Chars[static_cast<size_t>(row_mark)].Mk->Para.Depth;
    long q = row_mark - 1;
    for (; q >= 0; --q) {
        const Pos& c = Chars[static_cast<size_t>(q)];
        if (Is_Para_End(c.Ch) && (c.Mk->Para.Depth < d || (c.Ch == Chr_Row && c.Mk->Para.Depth == d))) break;
    }
    return q + 1;
}

long Story::Row_Mark_After(long p, int depth) const {
    for (long i = p; i < Size(); ++i) {
        const Pos& c = Chars[static_cast<size_t>(i)];
        if (c.Ch == Chr_Row && c.Mk->Para.Depth == depth) return i;
    }
    return Size();
}

Row_Span Story::Row_Of(long row_mark) const {
    int d = Chars[static_cast<size_t>(row_mark)].Mk->Para.Depth;
    Row_Span r;
    r.Start = Row_Start(row_mark);
    r.End = row_mark + 1;
    long cell_start = r.Start;
    for (long i = r.Start; i < row_mark; ++i) {
        const Pos& c = Chars[static_cast<size_t>(i)];
        if (c.Ch == Chr_Cell && c.Mk->Para.Depth == d) {
            r.Cells.push_back(Cell_Span{cell_start, i + 1});
            r.Columns += std::max(1L, c.Mk->Cell.Span);
            cell_start = i + 1;
        }
    }
    return r;
}

std::vector<Table_Span> Story::Tables(int depth) const {
    std::vector<Table_Span> out;
    for (long i = 0; i < Size(); ++i) {
        const Pos& c = Chars[static_cast<size_t>(i)];
        if (c.Ch != Chr_Row || c.Mk->Para.Depth != depth) continue;
        Row_Span r = Row_Of(i);
        if (!out.empty() && out.back().End == r.Start && out.back().Rows.back().Columns == r.Columns) {
            out.back().Rows.push_back(r);
            out.back().End = r.End;
        } else {
            out.push_back(Table_Span{r.Start, r.End, depth, {r}});
        }
    }
    return out;
}

Fragment Copy_Fragment(const Story& s, long start, long end) {
    Fragment f;
    start = std::clamp(start, 0L, s.Size());
    end = std::clamp(end, start, s.Size());
    if (start == end) return f;
    // Rows copied whole stay rows; a row mark or cell mark of a row cut by the range does not.
    auto whole_row = [&](long r) { return r < end && s.Row_Start(r) >= start; };
    int base = 1 << 20;
    for (long i = start; i < end; ++i) {
        Pos p = s.Chars[static_cast<size_t>(i)];
        if (p.Ch == Chr_Row) {
            if (!whole_row(i)) continue;
            base = std::min(base, p.Mk->Para.Depth - 1);
        } else if (p.Ch == Chr_Cell) {
            if (whole_row(s.Row_Mark_After(i, p.Mk->Para.Depth))) {
                base = std::min(base, p.Mk->Para.Depth - 1);
            } else {
                p.Ch = Chr_Par;
                base = std::min(base, p.Mk->Para.Depth);
            }
        } else if (Is_Para_End(p.Ch)) {
            base = std::min(base, p.Mk->Para.Depth);
        }
        f.Items.push_back(p);
    }
    if (!Is_Para_End(s.Chars[static_cast<size_t>(end - 1)].Ch)) {
        const Pos& m = s.Chars[static_cast<size_t>(s.Para_End(end - 1))];
        int d = m.Mk->Para.Depth;
        base = std::min(base, d);
    }
    if (base == (1 << 20)) base = 0;
    for (Pos& p : f.Items)
        if (Is_Para_End(p.Ch)) {
            auto m = std::make_shared<Mark>(*p.Mk);
            if (p.Ch == Chr_Par || p.Ch == Chr_Sect) m->Cell = Cell_Props{}, m->Row = Row_Props{};
            m->Para.Depth = std::max(0, m->Para.Depth - base);
            p.Mk = m;
        }
    return f;
}

long Insert_Fragment(Story& s, long at, const Fragment& f) {
    if (f.Items.empty()) return at;
    at = std::clamp(at, 0L, s.Size() - 1);
    int base = s.Depth_At(at);
    std::vector<Pos> items;
    items.reserve(f.Items.size());
    int first_depth = -1;
    for (Pos p : f.Items) {
        if (Is_Para_End(p.Ch)) {
            p.Mk = With_Depth(p.Mk, p.Mk->Para.Depth + base);
            if (first_depth < 0) first_depth = p.Mk->Para.Depth;
        }
        items.push_back(std::move(p));
    }
    // A table that would start inside a paragraph splits the paragraph first.
    if (first_depth > base && at > s.Para_Start(at)) {
        auto m = std::make_shared<Mark>();
        m->Para = s.Para_Mark(at).Para;
        s.Insert(at, {Pos{Chr_Par, s.Run_At(at), m}});
        ++at;
    }
    long n = static_cast<long>(items.size());
    s.Insert(at, std::move(items));
    return at + n;
}

void Delete_Span(Story& s, long start, long end) {
    end = std::min(end, s.Size() - 1);
    start = std::clamp(start, 0L, end);
    if (start >= end) return;
    std::vector<bool> keep(static_cast<size_t>(end - start), false);
    for (long q = start; q < end; ++q) {
        const Pos& c = s.Chars[static_cast<size_t>(q)];
        if (c.Ch == Chr_Row) {
            keep[static_cast<size_t>(q - start)] = s.Row_Start(q) < start;
        } else if (c.Ch == Chr_Cell) {
            long r = s.Row_Mark_After(q, c.Mk->Para.Depth);
            keep[static_cast<size_t>(q - start)] = r >= end || s.Row_Start(r) < start;
        }
    }
    // Erase the runs of removable positions from the back, so earlier indexes stay valid.
    long q = end;
    while (q > start) {
        if (keep[static_cast<size_t>(q - 1 - start)]) {
            --q;
            continue;
        }
        long run_end = q;
        while (q > start && !keep[static_cast<size_t>(q - 1 - start)]) --q;
        s.Erase(q, run_end);
    }
}

std::vector<Pos> Text_Items(const Story& s, long at, std::wstring_view text, std::shared_ptr<const Char_Props> run) {
    std::vector<Pos> out;
    std::shared_ptr<Mark> para;
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == Chr_Sect || c == Chr_Cell || c == Chr_Row || c == Chr_Pict) continue;
        if (c == L'\r' || c == L'\n') {
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            if (!para) {
                para = std::make_shared<Mark>();
                para->Para = s.Para_Mark(at).Para;
            }
            out.push_back(Pos{Chr_Par, run, para});
            continue;
        }
        out.push_back(Pos{c, run, nullptr});
    }
    return out;
}

}  // namespace office::word
