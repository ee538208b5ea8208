// The controls of a user form read from its .frx, on any bytes: either the file is refused with a
// reason and nothing read, or every control has finite geometry and its container comes before it;
// either way the work done (bytes copied out of the compound file) stays within twice the input.
// Whatever reads is written back: unchanged, as the same bytes; changed (tab order reversed in
// every container, a control renamed, one moved and resized; then also a caption or text made
// longer, Enabled turned and a font changed), either refused with a reason or written so that it reads back as asked and, written
// again unchanged, stays as it is. A write is never refused for not reading back. The compound
// file alone, its form stream grown, keeps its other streams.
#include <cmath>

#include "fuzz/Fuzz.h"
#include "platform/vbe/Cfb_File.h"
#include "platform/vbe/Frx_Reader.h"
#include "platform/vbe/Frx_Writer.h"
#include "tests/vbe/Frx_Fixtures.h"

namespace qf {

namespace {

const std::wstring k_No_Read_Back = L"the form written would not read back";

void Round_Trip(std::string_view data, const std::vector<vbe::Frx_Control>& read, bool texts) {
    std::string out;
    std::wstring why;
    Check(vbe::Write_Frx(data, read, out, why) && out == data, "unchanged controls not written as the same bytes: " + Show(why));
    std::vector<vbe::Frx_Control> want = read;
    qt::Reverse_Tab_Orders(want);
    want.front().name += L"_X";
    want.back().left += 3;
    want.back().width += 1.5;
    for (auto& c : want) {
        if (!texts) break;
        if (c.has_caption) c.caption += L"見出し";
        if (c.has_text) c.text += L"x";
        c.enabled = !c.enabled;
        if (c.has_caption || c.has_text) break;
    }
    for (auto& c : want) {
        if (!texts || !c.has_font) continue;
        c.font.name = L"Arial";
        c.font.size += 1.5;
        c.font.bold = !c.font.bold;
        c.font.underline = !c.font.underline;
        break;
    }
    why.clear();
    if (!vbe::Write_Frx(data, want, out, why)) {
        Check(!why.empty() && out.empty(), "a refused write without a reason or with bytes");
        Check(why.rfind(k_No_Read_Back, 0) != 0, "a write that does not read back: " + Show(why));
        return;
    }
    std::vector<vbe::Frx_Control> back;
    Check(vbe::Read_Frx(out, back, why), "the written form does not read: " + Show(why));
    Check(vbe::Same_Frx_Controls(want, back, why), "the written form reads back changed: " + Show(why));
    std::string again;
    Check(vbe::Write_Frx(out, back, again, why) && again == out, "the written form, written unchanged, changes: " + Show(why));
}

// The form stream grown by four bytes: the file is laid out anew and every other stream stays.
void Grow_Stream(std::string_view data) {
    if (data.size() < 24) return;
    const std::string_view cfb = data.substr(24);
    vbe::Cfb_File old;
    std::wstring why;
    if (!old.Open(cfb, why)) return;
    const auto f = old.Stream({L"f"});
    const auto o = old.Stream({L"o"});
    if (!f) return;
    std::string out;
    if (!vbe::Cfb_File::Rewrite(cfb, {{{L"f"}, *f + std::string(4, 'x')}}, out, why)) {
        Check(!why.empty(), "a refused rewrite without a reason");
        return;
    }
    vbe::Cfb_File now;
    Check(now.Open(out, why), "the rewritten compound file does not open: " + Show(why));
    Check(now.Stream({L"f"}) == *f + std::string(4, 'x'), "the replaced stream does not read back");
    if (o) Check(now.Stream({L"o"}) == o, "another stream changed");
}

}  // namespace

void Fz_Frx(std::string_view data) {
    std::vector<vbe::Frx_Control> out;
    std::wstring why;
    bool ok = false;
    uint64_t work = 0;
    Expect_Err([&] { ok = vbe::Read_Frx(data, out, why, &work); }, {});
    // Each storage is read once: the bytes copied out of the compound file stay within the file.
    Check(work <= 2 * data.size() + 2 * 65536,
          "copied " + std::to_string(work) + " bytes out of a file of " + std::to_string(data.size()));
    Expect_Err([&] { Grow_Stream(data); }, {});
    if (!ok) {
        Check(out.empty(), "a refused file left controls");
        Check(!why.empty(), "a refused file without a reason");
        return;
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const vbe::Frx_Control& c = out[i];
        Check(c.parent >= -1 && c.parent < static_cast<int>(i), "a control before its container: " + Show(c.name));
        for (double v : {c.left, c.top, c.width, c.height}) Check(std::isfinite(v), "geometry not a number: " + Show(c.name));
    }
    if (!out.empty()) {
        Expect_Err([&] { Round_Trip(data, out, false); }, {});
        Expect_Err([&] { Round_Trip(data, out, true); }, {});
    }
}

}  // namespace qf
