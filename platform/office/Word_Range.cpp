// Ranges, the selection and tables over a document's text.
#include <algorithm>
#include <cmath>

#include "platform/office/Word_Impl.h"
#include "runtime/Vb_Err.h"

namespace office::word {

namespace {

[[noreturn]] void No_Member() { vb::Raise(Err_No_Member, L"The requested member of the collection does not exist."); }

void Set_Start(Range_Core& r, Doc_Core& d, long v) {
    r.Start = std::clamp(v, 0L, d.Body.Size());
    if (r.End < r.Start) r.End = r.Start;
    if (r.Sel) Fix_Selection(d);
}

void Set_End(Range_Core& r, Doc_Core& d, long v) {
    r.End = std::clamp(v, 0L, d.Body.Size());
    if (r.Start > r.End) r.Start = r.End;
    if (r.Sel) Fix_Selection(d);
}

// The character a position shows first in Text (a cell or row end shows CR first).
wchar_t Shown(wchar_t c) {
    if (c == Chr_Cell || c == Chr_Row) return L'\r';
    if (c == Chr_Pict) return 1;
    if (c == Chr_Sect) return 12;
    return c;
}

// Outermost tables that [start, end] touches (a collapsed range: the one it stands in).
std::vector<Table_Span> Touched(const Story& s, long start, long end) {
    std::vector<Table_Span> out;
    for (const Table_Span& t : s.Tables(1)) {
        bool hit = start == end ? (t.Start <= start && start < t.End) : (t.Start < end && start < t.End);
        if (hit) out.push_back(t);
    }
    return out;
}

std::shared_ptr<Anchor> Tracked(Doc_Core& d, long start, long end) {
    auto a = std::make_shared<Anchor>();
    a->Start = start;
    a->End = end;
    d.Body.Track(a);
    return a;
}

}  // namespace

// ---- Range ------------------------------------------------------------------------------------------

long Range::Start() const {
    Live_Doc(*r_);
    return r_->Start;
}
long Range::End() const {
    Live_Doc(*r_);
    return r_->End;
}
void Range::Start(long v) { Set_Start(*r_, Live_Doc(*r_), v); }
void Range::End(long v) { Set_End(*r_, Live_Doc(*r_), v); }

std::wstring Range::Text() const { return Live_Doc(*r_).Body.Text(r_->Start, r_->End); }

void Range::Text(std::wstring_view t) {
    Doc_Core& d = Live_Doc(*r_);
    Story& s = d.Body;
    long at = r_->Start;
    auto run = r_->End > at && !Is_Para_End(s.Chars[static_cast<size_t>(at)].Ch) ? s.Chars[static_cast<size_t>(at)].Run
                                                                                   : s.Run_At(at);
    Delete_Span(s, at, r_->End);
    auto items = Text_Items(s, at, t, run);
    long n = static_cast<long>(items.size());
    s.Insert(at, std::move(items));
    r_->Start = at;
    r_->End = at + n;
    Changed(d);
}

void Range::Delete() {
    Doc_Core& d = Live_Doc(*r_);
    long end = r_->End > r_->Start ? r_->End : r_->Start + 1;
    long before = d.Body.Size();
    Delete_Span(d.Body, r_->Start, end);
    if (d.Body.Size() != before) Changed(d);
}

void Range::Copy() const {
    Doc_Core& d = Live_Doc(*r_);
    if (r_->Start == r_->End) vb::Raise(Err_Not_Available, L"This method or property is not available because the object is empty.");
    Put_On_Clipboard(d, r_->Start, r_->End);
}

void Range::Paste() {
    Span p = Paste_At(Live_Doc(*r_), r_->Start, r_->End);
    r_->Start = p.Start;
    r_->End = p.End;
}

void Range::Select() const {
    Doc_Core& d = Live_Doc(*r_);
    d.Sel->Start = r_->Start;
    d.Sel->End = r_->End;
    Fix_Selection(d);
}

long Range::MoveUntil(std::wstring_view cset, long count) {
    Doc_Core& d = Live_Doc(*r_);
    const Story& s = d.Body;
    auto in_set = [&](long p) { return cset.find(Shown(s.Chars[static_cast<size_t>(p)].Ch)) != std::wstring_view::npos; };
    long moved = 0;
    if (count >= 0) {
        long p = r_->End;
        while (p < s.Size() && moved < count && !in_set(p)) ++p, ++moved;
        r_->Start = r_->End = p;
        if (r_->Sel) Fix_Selection(d);
        return moved;
    }
    long p = r_->Start;
    while (p > 0 && moved < -count && !in_set(p - 1)) --p, ++moved;
    r_->Start = r_->End = p;
    if (r_->Sel) Fix_Selection(d);
    return -moved;
}

Document Range::Document() const { return word::Document(Doc_Of(*r_)); }

Char_Props Range::Font_At(long pos) const {
    Doc_Core& d = Live_Doc(*r_);
    if (pos < 0 || pos >= d.Body.Size()) vb::Raise(vb::vbErrInvalidCall);
    return *d.Body.Chars[static_cast<size_t>(pos)].Run;
}

// ---- Selection ----------------------------------------------------------------------------------------

long Selection::Start() const {
    Live_Doc(*r_);
    return r_->Start;
}
long Selection::End() const {
    Live_Doc(*r_);
    return r_->End;
}
void Selection::Start(long v) { Set_Start(*r_, Live_Doc(*r_), v); }
void Selection::End(long v) { Set_End(*r_, Live_Doc(*r_), v); }
std::wstring Selection::Text() const { return Live_Doc(*r_).Body.Text(r_->Start, r_->End); }

word::Range Selection::Range() const { return word::Range(New_Range(Doc_Of(*r_), r_->Start, r_->End)); }

long Selection::MoveStart(long Unit, long Count) {
    Doc_Core& d = Live_Doc(*r_);
    const Story& s = d.Body;
    long p = r_->Start, moved = 0;
    switch (Unit) {
        case wdCharacter: {
            long to = std::clamp(p + Count, 0L, s.Size());
            moved = to - p;
            p = to;
            break;
        }
        case wdLine:
        case wdParagraph:
            for (; moved < std::abs(Count); ++moved) {
                if (Count > 0) {
                    if (p >= s.Size()) break;
                    p = s.Para_End(p) + 1;
                } else {
                    if (p <= 0) break;
                    p = p == s.Para_Start(p) ? s.Para_Start(p - 1) : s.Para_Start(p);
                }
            }
            if (Count < 0) moved = -moved;
            break;
        case wdStory:
            moved = p == (Count > 0 ? s.Size() : 0) ? 0 : (Count > 0 ? 1 : -1);
            p = Count > 0 ? s.Size() : 0;
            break;
        default:
            vb::Raise(Err_Not_Available, L"This method or property is not available.");
    }
    Set_Start(*r_, d, p);
    return moved;
}

void Selection::InsertBreak(long Type) {
    Doc_Core& d = Live_Doc(*r_);
    Story& s = d.Body;
    if (Type != wdSectionBreakNextPage && Type != wdSectionBreakContinuous && Type != wdLineBreak && Type != wdPageBreak)
        vb::Raise(Err_Value_Refused, L"Value out of range");
    Delete_Span(s, r_->Start, r_->End);
    long at = r_->Start;
    auto run = s.Run_At(at);
    if (Type == wdLineBreak || Type == wdPageBreak) {
        s.Insert(at, {Pos{Type == wdLineBreak ? Chr_Line : Chr_Page, run, nullptr}});
    } else {
        if (s.Depth_At(at) > 0) vb::Raise(Err_Not_Available, L"This method or property is not available.");
        int sec = s.Section_Of(at);
        Section_Props props = s.Section(sec);
        auto m = std::make_shared<Mark>();
        m->Para = s.Para_Mark(at).Para;
        m->Sect = props;  // the section before the break keeps the page setup it had
        s.Insert(at, {Pos{Chr_Sect, run, m}});
        Section_Props after = s.Section(sec + 1);
        after.Page[static_cast<size_t>(Pg::SectionStart)] = Type == wdSectionBreakNextPage ? 2 : 0;
        s.Set_Section(sec + 1, after);
    }
    r_->Start = r_->End = at + 1;
    Fix_Selection(d);
    Changed(d);
}

void Selection::Paste() {
    Doc_Core& d = Live_Doc(*r_);
    r_->Start = r_->End = Paste_At(d, r_->Start, r_->End).End;
    Fix_Selection(d);
}

// ---- Tables -------------------------------------------------------------------------------------------

long Tables::Count() const {
    Doc_Core& d = Live_Doc(*r_);
    return static_cast<long>(Touched(d.Body, r_->Start, r_->End).size());
}

Table Tables::Item(long index) const {
    auto d = Doc_Of(*r_);
    auto t = Touched(d->Body, r_->Start, r_->End);
    if (index < 1 || index > static_cast<long>(t.size())) No_Member();
    return Table(d, t[static_cast<size_t>(index - 1)].Start, t[static_cast<size_t>(index - 1)].End);
}

Table::Table(std::shared_ptr<Doc_Core> d, long start, long end) : d_(std::move(d)), a_(Tracked(*d_, start, end)) {}

namespace {
const Table_Span& Span_Of(Doc_Core& d, const Anchor& a, std::vector<Table_Span>& keep) {
    keep = d.Body.Tables(1);
    for (const Table_Span& t : keep)
        if (t.Start <= a.Start && a.Start < t.End) return t;
    vb::Raise(Err_Deleted, L"Object has been deleted.");
}
}  // namespace

long Table::Rows_Count() const {
    std::vector<Table_Span> keep;
    return static_cast<long>(Span_Of(Live(d_), *a_, keep).Rows.size());
}

word::Range Table::Range() const {
    std::vector<Table_Span> keep;
    const Table_Span& t = Span_Of(Live(d_), *a_, keep);
    return word::Range(New_Range(d_, t.Start, t.End));
}

namespace {

// The width of a character at `pt` points in twips, as the document's fonts draw it at most (a
// document that names no font is drawn in a wide sans-serif): full-width characters one em,
// half-width katakana half of one, the widest Latin letters one, capitals four fifths, other ASCII
// about two thirds; bold a tenth more.
long Chr_Twp(wchar_t c, double pt, bool bold) {
    double em;
    if (c >= 0xFF61 && c <= 0xFF9F) em = 0.5;
    else if (c > 0x7F) em = 1.0;
    else if (c == L'M' || c == L'W' || c == L'm' || c == L'w' || c == L'@' || c == L'%') em = 1.0;
    else if ((c >= L'A' && c <= L'Z') || c == L'&' || c == L'#') em = 0.8;
    else em = 0.66;
    return std::lround(em * (bold ? 1.1 : 1.0) * pt * 20);
}

// A cell's margins (108 twips each side), its share of the borders and a little room to spare.
constexpr long Cell_Edge = 216 + 64;

// A line may break at a blank and before or after a full-width character; a run of other characters
// (a name such as WM_SYSCOMMAND, a value such as &HF000&) stays whole on one line.
bool Breaks_Around(wchar_t c) { return c == L' ' || c == L'\t' || c >= 0x2E80; }

// What a cell's content needs: on one line, its longest line (`whole`), else its longest piece no
// line breaks inside (a word, a picture), pictures at their width.
long Cell_Need(const Story& s, const Cell_Span& c, int depth, bool whole = true) {
    long best = 0, line = 0;
    for (long k = c.Start; k < c.End; ++k) {
        const Pos& x = s.Chars[static_cast<size_t>(k)];
        if (x.Ch == Chr_Pict && x.Mk && x.Mk->Pict) {
            if (!whole) line = 0;
            line += std::lround(x.Mk->Pict->Width * 20);
        } else if (Is_Para_End(x.Ch) || x.Ch == Chr_Line) {
            line = 0;
        } else if (s.Depth_At(k) == depth) {
            const long w = Chr_Twp(x.Ch, x.Run && x.Run->Size > 0 ? x.Run->Size : 10.5, x.Run && x.Run->Bold);
            if (whole || !Breaks_Around(x.Ch)) {
                line += w;
            } else if (x.Ch == L' ' || x.Ch == L'\t' || x.Ch == 0x3000) {
                line = 0;  // a blank hangs at the line's end
            } else {
                best = std::max(best, w);  // a full-width character stands alone
                line = 0;
            }
        }
        best = std::max(best, line);
    }
    return best + Cell_Edge;
}

// Whether every character of the row's cells at `depth` is bold (a heading row).
bool Is_Bold_Row(const Story& s, const Row_Span& r, int depth) {
    bool any = false;
    for (long k = r.Start; k < r.End; ++k) {
        const Pos& x = s.Chars[static_cast<size_t>(k)];
        if (Is_Para_End(x.Ch) || x.Ch == Chr_Line || s.Depth_At(k) != depth) continue;
        if (!x.Run || !x.Run->Bold) return false;
        any = true;
    }
    return any;
}

// Each column's least among `firm` and its cells' longest words `words`, within `room` beyond the
// firm least in all: the choice that keeps the most cells' words whole, a cell of a column of single
// words (`need` no more than `least`) counting above any number of cells of columns that wrap.
std::vector<long> Keep_Most_Words(const std::vector<long>& need, const std::vector<long>& least, const std::vector<long>& firm,
                                  const std::vector<std::vector<long>>& words, long room) {
    constexpr long Unit = 10;  // twips a step of room
    const size_t steps = static_cast<size_t>(room / Unit) + 1;
    size_t cells = 0;
    for (const auto& w : words) cells += w.size();
    // best[r]: the most worth within r steps over the columns so far; pick[i][r]: column i's least then.
    std::vector<long long> best(steps, 0);
    std::vector<std::vector<long>> pick(need.size(), std::vector<long>(steps));
    for (size_t i = 0; i < need.size(); ++i) {
        const long long worth = need[i] > least[i] ? 1 : static_cast<long long>(cells) + 1;
        std::vector<long> levels{firm[i]};
        for (long w : words[i]) levels.push_back(std::max(firm[i], w));
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        std::vector<long> sorted = words[i];
        std::sort(sorted.begin(), sorted.end());
        std::vector<long long> next(steps, -1);
        for (long level : levels) {
            const size_t cost = static_cast<size_t>((level - firm[i] + Unit - 1) / Unit);
            if (cost >= steps) break;
            const long long kept = worth * (std::upper_bound(sorted.begin(), sorted.end(), level) - sorted.begin());
            for (size_t r = cost; r < steps; ++r)
                if (best[r - cost] + kept > next[r]) {
                    next[r] = best[r - cost] + kept;
                    pick[i][r] = level;
                }
        }
        best = std::move(next);
    }
    std::vector<long> out(need.size());
    size_t r = steps - 1;
    for (size_t i = need.size(); i-- > 0;) {
        out[i] = pick[i][r];
        r -= static_cast<size_t>((out[i] - firm[i] + Unit - 1) / Unit);
    }
    return out;
}

// `xml` with its element `tag` (empty or with content) taken out.
std::wstring Without(std::wstring xml, const std::wstring& tag) {
    const std::wstring open = L"<" + tag;
    for (size_t at = xml.find(open); at != std::wstring::npos; at = xml.find(open, at)) {
        const wchar_t after = at + open.size() < xml.size() ? xml[at + open.size()] : L'>';
        if (after != L' ' && after != L'>' && after != L'/') {
            at += open.size();
            continue;
        }
        const size_t gt = xml.find(L'>', at);
        if (gt == std::wstring::npos) break;
        size_t end = gt + 1;
        if (xml[gt - 1] != L'/') {
            const size_t close = xml.find(L"</" + tag + L">", gt);
            end = close == std::wstring::npos ? gt + 1 : close + tag.size() + 3;
        }
        xml.erase(at, end - at);
    }
    return xml;
}

// A table's properties and grid with the columns fixed at `widths`. The table's own width stays as it
// was ("auto" when it had none): tables that follow one another in a file join into one there, and a
// width of one would squeeze the others' columns.
std::wstring Fixed_Grid(const std::wstring& extra, const std::vector<long>& widths) {
    std::wstring x = Without(Without(extra, L"w:tblGrid"), L"w:tblLayout");
    const std::wstring layout = L"<w:tblLayout w:type=\"fixed\"/>";
    if (x.find(L"<w:tblPr>") != std::wstring::npos) {
        const size_t end = x.find(L"</w:tblPr>");
        x.insert(end == std::wstring::npos ? x.size() : end, layout);
    } else {
        // Without properties of its own the table is written with a border round every cell: kept so.
        std::wstring borders = L"<w:tblBorders>";
        for (const wchar_t* side : {L"top", L"left", L"bottom", L"right", L"insideH", L"insideV"})
            borders += L"<w:" + std::wstring(side) + L" w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>";
        x = L"<w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/>" + borders + L"</w:tblBorders>" + layout + L"</w:tblPr>" + x;
    }
    x += L"<w:tblGrid>";
    for (long w : widths) x += L"<w:gridCol w:w=\"" + std::to_wstring(w) + L"\"/>";
    return x + L"</w:tblGrid>";
}

}  // namespace

void Table::AutoFitBehavior(long behavior) {
    if (behavior != wdAutoFitContent) vb::Raise(vb::vbErrInvalidCall);
    Doc_Core& d = Live(d_);
    Story& s = d.Body;
    std::vector<Table_Span> keep;
    const Table_Span t = Span_Of(d, *a_, keep);
    const Page_Values& page = s.Section(s.Section_Of(t.Start)).Page;
    auto at = [&](Pg p) { return page[static_cast<size_t>(p)]; };
    const long body = std::lround((at(Pg::PageWidth) - at(Pg::LeftMargin) - at(Pg::RightMargin) - at(Pg::Gutter)) * 20);
    long cols = 0;
    for (const Row_Span& r : t.Rows) cols = std::max(cols, r.Columns);
    if (cols == 0) return;
    // Each grid column's need on one line and the least it can take without breaking a word, from the
    // cells that cover it alone. A heading (the leading rows set in bold) is never broken: its cells
    // take their whole line at least.
    std::vector<long> need(static_cast<size_t>(cols), Cell_Edge), least = need;
    // What a column takes at the least when its words are broken: its heading, one full-width character.
    std::vector<long> firm(need.size(), Cell_Edge + Chr_Twp(L'\u3042', 10.5, false));
    std::vector<std::vector<long>> words(need.size());  // each body cell's longest word, by column
    bool heading = t.Rows.size() > 1;
    for (const Row_Span& r : t.Rows) {
        heading = heading && Is_Bold_Row(s, r, t.Depth);
        long col = 0;
        for (const Cell_Span& c : r.Cells) {
            const long span = std::max(1L, s.Chars[static_cast<size_t>(c.End - 1)].Mk->Cell.Span);
            if (span == 1 && col < cols) {
                const size_t i = static_cast<size_t>(col);
                const long whole = Cell_Need(s, c, t.Depth);
                need[i] = std::max(need[i], whole);
                const long piece = heading ? whole : Cell_Need(s, c, t.Depth, false);
                least[i] = std::max(least[i], piece);
                if (heading) firm[i] = std::max(firm[i], whole);
                else words[i].push_back(piece);
            }
            col += span;
        }
    }
    for (size_t i = 0; i < firm.size(); ++i) firm[i] = std::min(firm[i], least[i]);
    // Within the body: the widest columns narrowed to one cap, the largest cap that fits, but none
    // below the least it takes, so that no word breaks while the words fit the body at all. When they
    // do not fit side by side, each column's least is chosen among its cells' longest words (the
    // others at their firm least) so that the most cells keep their words whole: first the cells of
    // the columns of single words (names, values, types: their longest line is their longest word),
    // then those of the columns that wrap at blanks (comments); only the other cells' words break.
    std::vector<long> width = need;
    long total = 0, floor = 0, firm_sum = 0;
    for (size_t i = 0; i < need.size(); ++i) {
        total += need[i];
        floor += least[i];
        firm_sum += firm[i];
    }
    if (total > body && floor > body && firm_sum <= body) {
        least = Keep_Most_Words(need, least, firm, words, body - firm_sum);
        floor = 0;
        for (long l : least) floor += l;
    }
    if (total > body && floor <= body) {
        const auto at_cap = [&](long cap) {
            long sum = 0;
            for (size_t i = 0; i < need.size(); ++i) sum += std::max(least[i], std::min(need[i], cap));
            return sum;
        };
        long lo = 0, hi = *std::max_element(need.begin(), need.end());
        while (lo < hi) {
            const long mid = (lo + hi + 1) / 2;
            if (at_cap(mid) <= body) lo = mid;
            else hi = mid - 1;
        }
        long fitted = 0;
        for (size_t i = 0; i < need.size(); ++i) fitted += (width[i] = std::max(least[i], std::min(need[i], lo)));
        // What the division left goes to the last of the narrowed columns: the table fills the body.
        for (size_t i = width.size(); i-- > 0;)
            if (width[i] < need[i]) {
                width[i] += std::max(0L, body - fitted);
                break;
            }
    } else if (total > body) {
        std::vector<long> sorted = need;
        std::sort(sorted.begin(), sorted.end());
        long below = 0, cap = 0;
        for (size_t i = 0; i < sorted.size(); ++i) {
            const long rest = static_cast<long>(sorted.size() - i);
            cap = (body - below) / rest;
            if (cap <= sorted[i]) break;
            below += sorted[i];
        }
        cap = std::max(cap, Cell_Edge + Chr_Twp(L'あ', 10.5, false));
        long fitted = 0;
        for (long& w : width) fitted += (w = std::min(w, cap));
        // What the division left goes to the last of the narrowed columns: the table fills the body.
        for (size_t i = width.size(); i-- > 0;)
            if (need[i] > cap) {
                width[i] += std::max(0L, body - fitted);
                break;
            }
    }
    // A table that needs less than the body still spans it, the room left going to its widest column:
    // tables that follow one another in a file join into one there, and share one width so.
    long fitted = 0;
    for (long w : width) fitted += w;
    if (fitted < body) width[static_cast<size_t>(std::max_element(need.begin(), need.end()) - need.begin())] += body - fitted;
    // The grid on every row (the rows of one table share it) and each cell's width.
    for (const Row_Span& r : t.Rows) {
        const size_t row_mark = static_cast<size_t>(r.End - 1);
        auto rm = std::make_shared<Mark>(*s.Chars[row_mark].Mk);
        rm->Row.Table_Extra = Fixed_Grid(rm->Row.Table_Extra, width);
        long col = 0;
        for (const Cell_Span& c : r.Cells) {
            const size_t cell_mark = static_cast<size_t>(c.End - 1);
            auto cm = std::make_shared<Mark>(*s.Chars[cell_mark].Mk);
            const long span = std::max(1L, cm->Cell.Span);
            long w = 0;
            for (long k = col; k < std::min(cols, col + span); ++k) w += width[static_cast<size_t>(k)];
            col += span;
            cm->Cell.Extra = L"<w:tcW w:w=\"" + std::to_wstring(w) + L"\" w:type=\"dxa\"/>" + Without(cm->Cell.Extra, L"w:tcW");
            if (cell_mark != row_mark) s.Chars[cell_mark].Mk = std::move(cm);
            else rm->Cell = cm->Cell;
        }
        s.Chars[row_mark].Mk = std::move(rm);
    }
}

word::Cell Table::Cell(long row, long column) const {
    std::vector<Table_Span> keep;
    const Table_Span& t = Span_Of(Live(d_), *a_, keep);
    if (row < 1 || row > static_cast<long>(t.Rows.size())) No_Member();
    const Row_Span& r = t.Rows[static_cast<size_t>(row - 1)];
    if (column < 1 || column > static_cast<long>(r.Cells.size())) No_Member();
    const Cell_Span& c = r.Cells[static_cast<size_t>(column - 1)];
    return word::Cell(d_, c.Start, c.End, row, column);
}

Cell::Cell(std::shared_ptr<Doc_Core> d, long start, long end, long row, long col)
    : d_(std::move(d)), a_(Tracked(*d_, start, end)), row_(row), col_(col) {}

word::Range Cell::Range() const {
    Live(d_);
    return word::Range(New_Range(d_, a_->Start, a_->End));
}

}  // namespace office::word
