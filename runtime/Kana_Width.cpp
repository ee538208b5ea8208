#include "runtime/Kana_Width.h"

#include <array>

namespace vb::kana {
namespace {

// U+FF61 .. U+FF9F in order.
constexpr wchar_t k_half_to_full[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,  // ｡｢｣､･ｦｧｨｩｪｫ
    0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA,  // ｬｭｮｯｰｱｲｳｴｵ
    0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD,  // ｶｷｸｹｺｻｼｽｾｿ
    0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE,  // ﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉ
    0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2,  // ﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓ
    0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3,  // ﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝ
    0x309B, 0x309C,                                                                  // ﾞﾟ
};
static_assert(sizeof(k_half_to_full) / sizeof(k_half_to_full[0]) == 0xFF9F - 0xFF61 + 1);

// Katakana that take a semi-voiced mark: ハ ヒ フ ヘ ホ.
constexpr bool Takes_Semi_Voiced(wchar_t c) {
    return c >= 0x30CF && c <= 0x30DB && (c - 0x30CF) % 3 == 0;
}

// Katakana that take a voiced mark: カ..ト (every second code, ツ off by one), ハ..ホ (every third).
constexpr bool Takes_Voiced(wchar_t c) {
    if (c >= 0x30AB && c <= 0x30C1) return (c - 0x30AB) % 2 == 0;  // カ キ ク ケ コ サ シ ス セ ソ タ チ
    if (c >= 0x30C4 && c <= 0x30C8) return (c - 0x30C4) % 2 == 0;  // ツ テ ト
    return Takes_Semi_Voiced(c) || c == 0x30A6;                    // ハ ヒ フ ヘ ホ, ウ
}

constexpr wchar_t Join_Mark(wchar_t full, wchar_t mark) {
    if (mark == 0xFF9E && Takes_Voiced(full))
        return full == 0x30A6 ? wchar_t(0x30F4) : static_cast<wchar_t>(full + 1);
    if (mark == 0xFF9F && Takes_Semi_Voiced(full)) return static_cast<wchar_t>(full + 2);
    return 0;
}

// Half-width form of U+3000..U+30FF: the half-width character and its mark (0 when none).
struct Half_Form {
    char16_t base = 0, mark = 0;
};
constexpr std::array<Half_Form, 0x100> Make_Full_To_Half() {
    std::array<Half_Form, 0x100> t{};
    for (wchar_t h = 0xFF61; h <= 0xFF9F; ++h) {
        const wchar_t full = k_half_to_full[h - 0xFF61];
        t[full - 0x3000] = {static_cast<char16_t>(h), 0};
        for (const wchar_t mark : {wchar_t(0xFF9E), wchar_t(0xFF9F)}) {
            if (const wchar_t joined = Join_Mark(full, mark))
                t[joined - 0x3000] = {static_cast<char16_t>(h), static_cast<char16_t>(mark)};
        }
    }
    return t;
}
constexpr std::array<Half_Form, 0x100> k_full_to_half = Make_Full_To_Half();

}  // namespace

wchar_t Half_Kana_To_Full(wchar_t c) {
    return Is_Half_Kana(c) ? k_half_to_full[c - 0xFF61] : c;
}

wchar_t Join_Voice_Mark(wchar_t full, wchar_t mark) {
    return Join_Mark(full, mark);
}

int Full_Kana_To_Half(wchar_t c, wchar_t out[2]) {
    if (c < 0x3000 || c > 0x30FF) return 0;
    const Half_Form& f = k_full_to_half[c - 0x3000];
    if (!f.base) return 0;
    out[0] = f.base;
    if (!f.mark) return 1;
    out[1] = f.mark;
    return 2;
}

wchar_t To_Lower(wchar_t c) {
    if (c < 0x80) return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
    if (c >= 0xC0 && c <= 0xDE) return c == 0xD7 ? c : static_cast<wchar_t>(c + 32);
    if (c >= 0x100 && c <= 0x17F) {
        if ((c <= 0x137 || (c >= 0x14A && c <= 0x177)) && c % 2 == 0 && c != 0x130) return c + 1;
        if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && c % 2 == 1) return c + 1;
        if (c == 0x178) return 0xFF;
        return c;
    }
    if (c >= 0x391 && c <= 0x3A9) return c == 0x3A2 ? c : static_cast<wchar_t>(c + 32);
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return static_cast<wchar_t>(c + 37);
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return static_cast<wchar_t>(c + 63);
    if (c >= 0x410 && c <= 0x42F) return static_cast<wchar_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F) return static_cast<wchar_t>(c + 80);
    if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<wchar_t>(c + 32);
    return c;
}

wchar_t To_Upper(wchar_t c) {
    if (c < 0x80) return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c;
    if (c >= 0xE0 && c <= 0xFE) return c == 0xF7 ? c : static_cast<wchar_t>(c - 32);
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if ((c <= 0x137 || (c >= 0x14A && c <= 0x177)) && c % 2 == 1 && c != 0x131) return c - 1;
        if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && c % 2 == 0) return c - 1;
        return c;
    }
    if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? c : static_cast<wchar_t>(c - 32);
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return static_cast<wchar_t>(c - 37);
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return static_cast<wchar_t>(c - 63);
    if (c >= 0x430 && c <= 0x44F) return static_cast<wchar_t>(c - 32);
    if (c >= 0x450 && c <= 0x45F) return static_cast<wchar_t>(c - 80);
    if (c >= 0xFF41 && c <= 0xFF5A) return static_cast<wchar_t>(c - 32);
    return c;
}

}  // namespace vb::kana
