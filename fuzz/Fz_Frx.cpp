// The controls of a user form read from its .frx, on any bytes: either the file is refused with a
// reason and nothing read, or every control has finite geometry and its container comes before it;
// either way the work done (bytes copied out of the compound file) stays within twice the input.
#include <cmath>

#include "fuzz/Fuzz.h"
#include "platform/vbe/Frx_Reader.h"

namespace qf {

void Fz_Frx(std::string_view data) {
    std::vector<vbe::Frx_Control> out;
    std::wstring why;
    bool ok = false;
    uint64_t work = 0;
    Expect_Err([&] { ok = vbe::Read_Frx(data, out, why, &work); }, {});
    // Each storage is read once: the bytes copied out of the compound file stay within the file.
    Check(work <= 2 * data.size() + 2 * 65536,
          "copied " + std::to_string(work) + " bytes out of a file of " + std::to_string(data.size()));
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
}

}  // namespace qf
