// Statement text services: the trailing-comment cut, comment cleaning, line labels, literal masking
// and type-suffix characters.
#include <gtest/gtest.h>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_SysInf.h"
#include "runtime/Code_Page.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Str.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace Mod_Ref;

class Stm_Test : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        Mod_SysInf::Int_SysInf(0);
    }
};

TEST_F(Stm_Test, Sep_Comment_Cuts_At_The_First_Apostrophe_Outside_Quotes) {
    struct Case {
        const char* name;
        std::wstring in, stm, cmt;
        bool cut;
    } cases[] = {
        {"plain comment", L"x = 1   ' set x", L"x = 1", L"' set x", true},
        {"apostrophe inside a literal", L"s = \"it's\" ' note", L"s = \"it's\"", L"' note", true},
        {"only apostrophe in a literal", L"s = \"it's\"  ", L"s = \"it's\"", L"", false},
        {"whole-line comment untouched", L"  ' a comment", L"  ' a comment", L"", false},
        {"no comment, trimmed", L"  Call Foo  ", L"Call Foo", L"", false},
        {"doubled quotes stay inside", L"s = \"a\"\"'b\" 'c", L"s = \"a\"\"'b\"", L"'c", true},
        {"Rem is code", L"Rem not a comment", L"Rem not a comment", L"", false},
        {"apostrophes in two literals", L"s = \"a'b\" & \"c'd\" ' e", L"s = \"a'b\" & \"c'd\"", L"' e", true},
        {"apostrophe between literals", L"s = \"a\" ' c \"d\"", L"s = \"a\"", L"' c \"d\"", true},
        {"quote inside the comment", L"x = 1 ' say \"hi\"", L"x = 1", L"' say \"hi\"", true},
        {"literal left open", L"s = \"it's ", L"s = \"it's", L"", false},
    };
    for (const Case& c : cases) {
        MRf_StmTxt = c.in;
        MRf_CmtTxt = L"stale";
        bool cut = Sep_Comment();
        EXPECT_EQ(cut, c.cut) << c.name;
        EXPECT_EQ(MRf_StmTxt, c.stm) << c.name;
        EXPECT_EQ(MRf_CmtTxt, c.cmt) << c.name;
    }
}

TEST_F(Stm_Test, Rev_CTx_Fmt_Removes_Apostrophes_And_Decoration_Characters) {
    struct Case {
        const char* name;
        std::wstring in, out;
    } cases[] = {
        {"decoration and blanks", L"'■■ 概要：売上の集計", L"概要：売上の集計"},
        {"all listed characters", L"'*** a-b = c / d ***", L"ab  c  d"},
        {"only decoration", L"'=====", L""},
        {"no decoration", L"' plain text ", L"plain text"},
    };
    for (const Case& c : cases) EXPECT_EQ(Rev_CTx_Fmt(c.in), c.out) << c.name;

    // A blank ends the character list; only the first 12 characters count.
    Mod_SysInf::SysInfA.DelCH = L"- *";
    EXPECT_EQ(Rev_CTx_Fmt(L"'-a*b-"), L"a*b");
    Mod_SysInf::SysInfA.DelCH = L"abcdefghijklmn";
    EXPECT_EQ(Rev_CTx_Fmt(L"'almn"), L"mn");
}

// Cleaning a comment in one sweep gives what removing the decoration characters one after the other
// as text replacements gives, whatever widths, cases and kana the comment and the setting mix.
TEST_F(Stm_Test, Rev_CTx_Fmt_Gives_What_Replacing_Each_Decoration_Character_Gives) {
    struct Case {
        const char* name;
        std::wstring setting, text;
    } cases[] = {
        {"characters of both widths", L"*＝-", L"'＊* 見出し == a-b －"},
        {"apostrophe in the setting", L"'*", L"'*a'b*"},
        {"letters of either case and width", L"ab", L"'ABC abc ＡＢＣ"},
        {"setting in upper case and full width", L"ＡB", L"'aAＡ bBｂＢ c"},
        {"katakana and hiragana", L"ア", L"'アあｱ 項目"},
        {"half-width kana joining voiced marks", L"ｶ*", L"'ｶﾞｶ* カ ガ"},
        {"twelve characters count", L"abcdefghijklm", L"'abcdefghijklmn"},
        {"blank ends the list", L"- *", L"'-a*b-"},
        {"nothing to remove", L"#", L"' plain text "},
        {"decoration only", L"=", L"'====="},
        {"runs kept and dropped", L"=", L"'==== aaaa  ====  ｂｂ"},
        {"wide character kept under one setting", L"*", L"'■■ 見出し ■"},
        {"the same character as decoration", L"■", L"'■■ 見出し ■"},
        {"apostrophes and blanks in front", L"-", L"' ' -- x -"},
        {"words of every length before a decoration character", L"-",
         L"'a-ab-abc-abcd-abcde-abcdef-abcdefg-abcdefgh-abcdefghi-Abcdefghij-0123456789a-abc def ghij-kl-ZZZZZZZZZZZZZZZZ-"},
        {"words ending on characters beyond ASCII", L"*", L"'abcdefgh見abcdefghijklmnop*q ｱ* abcdefgｶﾞ*"},
        {"words ending on signs next to letters and digits", L"=", L"'abcdefgh.abcdefghijklmno,p=q_r@s[t`u{v/w:x"},
        {"a digit as decoration", L"0", L"'a0b00 1234 abcdefgh0 00000000 x"},
        {"signs around the decoration", L"*=-/", L"'(a, b) = c.d - e / f; [g] {h} ~i~ \"j\" #k# !!!!!!!!*"},
        {"more signs as decoration than are looked for eight at a time", L"!\"#$%&()*+,.",
         L"'a!b\"c#d$e%f&g(h)i*j+k,l.m ---- abcdefghijklmnop.q"},
        {"a tab and control characters between words", L"-", L"'abc\tdefghijk\x01lmnopqrstu-v"},
        {"runs of every length to past two blocks", L"=", L"'=a==b===c====d=====e======f=======g========h=========i==========j===========k============l=============m==============n===============o================p=================q==================r===================s================="},
    };
    for (const Case& c : cases) {
        Mod_SysInf::SysInfA.DelCH = c.setting;
        std::wstring want = c.text;
        std::erase(want, L'\'');
        const std::wstring setting = Mod_SysInf::SysInfA.DelCH.Str();
        for (wchar_t ch : std::wstring_view(setting).substr(0, 12)) {
            if (ch == L' ') break;
            if (want.find(ch) != std::wstring::npos) want = vb::Replace(want, std::wstring(1, ch), L"", 1, -1, vb::vbTextCompare);
        }
        EXPECT_EQ(Rev_CTx_Fmt(c.text), vb::Trim(want)) << c.name;
    }
}

// A member's comment lines, offered while the description is open, make it as the keyword rules
// say, whatever width, case or kana form the keyword is written in.
TEST_F(Stm_Test, Member_Description_Follows_The_Keywords_As_Text) {
    struct Case {
        const char* name;
        std::wstring keys;
        bool removeKey;
        std::vector<std::wstring> lines;
        std::wstring dsc;
    } cases[] = {
        {"first keyword", L"説明：|概要：", true, {L"' 説明：集計する"}, L"集計する"},
        {"second keyword", L"説明：|概要：", true, {L"' 概要：二番目"}, L"二番目"},
        {"keyword in another width", L"説明：|概要：", true, {L"' 説明:幅違い"}, L"幅違い"},
        {"keyword kept", L"説明：|概要：", false, {L"' 説明：残る"}, L"説明：残る"},
        {"keyword alone takes the next line", L"概要：", true, {L"' 概要：", L"'-----", L"' 続き"}, L"続き"},
        {"keyword on a later line", L"説明：", true, {L"' ただの行", L"' 説明：後の行"}, L"後の行"},
        {"letters of another case", L"Note:", true, {L"' NOTE: upper"}, L"upper"},
        // A line after the first decides by its first character that stays; the decoration in front goes.
        {"keyword behind decoration on a later line", L"Note:", true, {L"' first line", L"'-*- note: later"}, L"later"},
        {"keyword in another case on a later line", L"Note:", true, {L"' first line", L"' NOTE: upper"}, L"upper"},
        {"keyword in another width on a later line", L"ＮＯＴＥ：", true, {L"' first line", L"' note: wide"}, L"wide"},
        {"no keyword on a later line", L"Note:", true, {L"' first line", L"'== nothing: here"}, L""},
        {"keyword behind wide decoration on a later line", L"説明：|概要：", true, {L"' 最初の行", L"'■■ 概要：後の行"}, L"後の行"},
        {"an ideograph no keyword begins with on a later line", L"説明：|概要：", true, {L"' 最初の行", L"' 売上：後"}, L""},
        {"decoration alone opens nothing", L"", true, {L"'-- ■■ *", L"' 最初の行"}, L"最初の行"},
        {"decoration alone between lines", L"Note:", true, {L"' first line", L"'-- ■■ *", L"' note: later"}, L"later"},
        {"half-width kana joining a voiced mark", L"ガイヨウ", true, {L"' ｶﾞｲﾖｳ 半角"}, L"半角"},
        {"no keyword set", L"", true, {L"' 最初の行", L"' 次の行"}, L"最初の行"},
    };
    for (const Case& c : cases) {
        Mod_SysInf::SysInfA.MemCC = c.keys;
        Mod_SysInf::SysInfA.WrdCD = c.removeKey ? 1 : 0;
        MRf_MemKeyLst.clear();
        Set_Key_Lst();
        MRf_MemDsc.clear();
        MRf_PDsPnd.clear();
        MRf_PDsFix = false;
        for (const std::wstring& line : c.lines) {
            MRf_StmTxt = line;
            if (!MRf_PDsFix) Get_Mem_CTx();
        }
        EXPECT_EQ(MRf_MemDsc, c.dsc) << c.name;
    }
}

// A keyword list set anew (of as many keywords as the last one) is the one a later comment line is
// looked at against: the first characters of the keywords kept for that look are those of the new
// list, whether the line is given as the statement or read where it stands.
TEST_F(Stm_Test, Member_Description_Follows_A_Keyword_List_Set_Anew) {
    struct Case {
        const char* name;
        std::wstring keys;
        std::wstring later;
        std::wstring dsc;
    } cases[] = {
        {"the first list's keyword", L"Note:", L"' note: later", L"later"},
        {"the old keyword under a new list of one", L"Memo:", L"' note: later", L""},
        {"the new keyword", L"Memo:", L"' memo: later", L"later"},
        {"a list of two, the second new", L"Memo:|Todo:", L"' todo: later", L"later"},
        {"a list of two, both new", L"Info:|Task:", L"' todo: later", L""},
        {"a list of two, both new, one taken", L"Info:|Task:", L"' task: later", L"later"},
    };
    Mod_SysInf::SysInfA.WrdCD = 1;
    for (const bool in_place : {false, true}) {
        for (const Case& c : cases) {
            Mod_SysInf::SysInfA.MemCC = c.keys;
            Set_Key_Lst();
            MRf_MemDsc.clear();
            MRf_PDsPnd.clear();
            MRf_PDsFix = false;
            for (const std::wstring& line : {std::wstring(L"' first line"), c.later}) {
                if (MRf_PDsFix) break;
                if (in_place) {
                    MRf_StmTxt.clear();  // a line read where it stands is not gathered
                    Get_Mem_CTx(std::wstring_view(line));
                } else {
                    MRf_StmTxt = line;
                    Get_Mem_CTx();
                }
            }
            EXPECT_EQ(MRf_MemDsc, c.dsc) << c.name << (in_place ? " (in place)" : "");
        }
    }
}

// In a long block of comment lines every line may still open the description: the third line on is
// answered by the first character the keywords and the decoration characters were last looked at
// with, so a block is read under settings that change between blocks (each block read in place and
// as the statement).
TEST_F(Stm_Test, Member_Description_Is_Looked_For_On_Every_Line_Of_A_Long_Block) {
    struct Case {
        const char* name;
        std::wstring keys, decoration;
        std::vector<std::wstring> lines;
        std::wstring dsc;
    } cases[] = {
        {"keyword on the fifth line", L"Note:", L"-", {L"' first", L"' second", L"' third", L"' fourth", L"' note: fifth"}, L"fifth"},
        {"keyword in another case on the fourth line", L"Note:", L"-", {L"' first", L"' second", L"'' third", L"'NOTE: fourth"}, L"fourth"},
        {"keyword behind a decoration character", L"Note:", L"-", {L"' first", L"' second", L"' third", L"' -note: fourth"}, L"fourth"},
        // The same block where "-" is no decoration character: "-note:" begins no keyword; then "-"
        // becomes one, the keywords left as they were.
        {"a character that is no decoration", L"Note:|Todo:", L"*", {L"' first", L"' second", L"' third", L"' -note: fourth"}, L""},
        {"a character that becomes decoration", L"Note:|Todo:", L"-", {L"' first", L"' second", L"' third", L"' -note: fourth"}, L"fourth"},
        // A new list of as many keywords: its first characters decide from the third line on.
        {"the old keyword under a new list", L"Memo:", L"-", {L"' first", L"' second", L"' third", L"' note: fourth"}, L""},
        {"the new keyword under a new list", L"Memo:", L"-", {L"' first", L"' second", L"' third", L"' memo: fourth"}, L"fourth"},
        {"a keyword that is a decoration character", L"*x", L"-", {L"' first", L"' second", L"' third", L"' *x fourth"}, L"fourth"},
        {"blanks and apostrophes in front", L"Note:", L"-", {L"' first", L"' second", L"' third", L"'' '  note: fourth"}, L"fourth"},
        {"a blank comment between", L"Note:", L"-", {L"' first", L"' second", L"'", L"' note: fourth"}, L"fourth"},
    };
    Mod_SysInf::SysInfA.WrdCD = 1;
    std::wstring keys_set;
    for (const bool in_place : {false, true}) {
        for (const Case& c : cases) {
            Mod_SysInf::SysInfA.DelCH = c.decoration;
            // The list is set only when it changes: the decoration characters change on their own.
            if (c.keys != keys_set) {
                Mod_SysInf::SysInfA.MemCC = c.keys;
                Set_Key_Lst();
                keys_set = c.keys;
            }
            MRf_MemDsc.clear();
            MRf_PDsPnd.clear();
            MRf_PDsFix = false;
            for (const std::wstring& line : c.lines) {
                if (MRf_PDsFix) break;
                if (in_place) {
                    MRf_StmTxt.clear();
                    Get_Mem_CTx(std::wstring_view(line));
                } else {
                    MRf_StmTxt = line;
                    Get_Mem_CTx();
                }
            }
            EXPECT_EQ(MRf_MemDsc, c.dsc) << c.name << (in_place ? " (in place)" : "");
        }
    }
}

// The one-sweep removal of a character removes what the text search of the general replacement
// removes, whatever width, case or kana type the text and the character have.
TEST_F(Stm_Test, Del_Chr_Txt_Removes_What_A_Text_Replacement_Removes) {
    struct Case {
        const char* name;
        std::wstring text;
        wchar_t ch;
    } cases[] = {
        {"ascii sign", L"'*** Header ***", L'*'},
        {"letter either case", L"Xmax xor X", L'x'},
        {"full-width sign of an ascii one", L"＊＊ 見出し ** ＊", L'*'},
        {"ascii sign of a full-width one", L"== 区切り ＝＝", L'＝'},
        {"full-width letter", L"ＡaAａ", L'a'},
        {"katakana of hiragana", L"アあいア", L'あ'},
        {"half-width kana joining a voiced mark", L"ｶﾞガかｶ", L'ガ'},
        {"half-width kana alone", L"ｶカか", L'か'},
        {"nothing to remove", L"plain text", L'#'},
        {"empty text", L"", L'-'},
    };
    for (const Case& c : cases) {
        std::wstring got = c.text;
        Int::Del_Chr_Txt(got, c.ch);
        EXPECT_EQ(got, vb::Replace(c.text, std::wstring(1, c.ch), L"", 1, -1, vb::vbTextCompare)) << c.name;
    }
}

TEST_F(Stm_Test, Fold_Chr_Folds_Every_Character_As_Text_Comparison_Does) {
    int wrong = 0;
    for (wchar_t c = 1; c <= 0xFFFF; ++c) {
        const wchar_t want = vb::Fold_Txt(std::wstring_view(&c, 1))[0];
        if (Int::Fold_Chr(c) != want && ++wrong <= 5) ADD_FAILURE() << "U+" << std::hex << static_cast<int>(c);
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(Stm_Test, App_Num_Writes_What_To_Wstring_Writes) {
    for (long n : {0L, 7L, 10L, 99999L, 100000L, -1L, -42L, 2147483647L, -2147483647L - 1}) {
        std::wstring out = L"x";
        Int::App_Num(out, n);
        EXPECT_EQ(out, L"x" + std::to_wstring(n)) << n;
    }
}

TEST_F(Stm_Test, Chk_Mem_Lin_Writes_The_Offset_In_At_Least_Five_Digits) {
    struct Case {
        const char* name;
        long start, line;  // the member's start line and the statement's line
        std::wstring stm, want;
    } cases[] = {
        {"first line", 10, 10, L"x = 1", L"00001x = 1\r\n"},
        {"five digits", 1, 99999, L"x = 1", L"99999x = 1\r\n"},
        {"six digits", 1, 100000, L"x = 1", L"100000x = 1\r\n"},
        {"seven digits", 1, 1234567, L"Call Go", L"1234567Call Go\r\n"},
        {"left-out statement", 1, 5, L"Next i", L""},
        {"empty statement", 1, 5, L"", L"00005\r\n"},
        {"three digits", 1, 123, L"x = 1", L"00123x = 1\r\n"},
        {"four digits", 1, 1204, L"x = 1", L"01204x = 1\r\n"},
        {"a line above the member's start", 10, 8, L"x = 1", L"000-1x = 1\r\n"},
    };
    for (const Case& c : cases) {
        MRf_RCdBuf.clear();
        MRf_RCdBuf.append(L"#M\r\n");
        Mod_Sub::ACp_Inf.Mem_SLn = c.start;
        MRf_StmLin = c.line;
        Chk_Mem_Lin(c.stm);
        EXPECT_EQ(std::wstring_view(MRf_RCdBuf), L"#M\r\n" + c.want) << c.name;
    }
}

// A Case clause is recorded where it may call a function: a name with its arguments right after it,
// outside string literals. The others stay out, as do Case Else and every clause of literals and
// names alone, so that the statement text of a Select block without calls is as it was.
TEST_F(Stm_Test, Chk_Mem_Lin_Records_A_Case_Clause_Only_Where_It_May_Call) {
    const struct {
        const char* name;
        std::wstring stm;
        bool kept;
    } cases[] = {
        {"a qualified function", L"Case Objects.InstanceOfIList(v)", true},
        {"after Is", L"Case Is > Limit(1)", true},
        {"the end of a range", L"Case 1 To Count()", true},
        {"the last of a list", L"Case 1, \"a\", Fmt(\"b\")", true},
        {"a name with its type character", L"Case Is < Left$(s, 1)", true},
        {"an operator before a parenthesis", L"Case 2 & (x), -(y)", false},
        {"a name of characters beyond ASCII", L"Case \u5024\u53d6\u5f97(v)", true},
        {"Case Else", L"Case Else", false},
        {"literals and a range", L"Case 1 To 5, \"x\"", false},
        {"a parenthesis inside a string literal", L"Case \"Fmt(\", \"(\"", false},
        {"a name alone", L"Case vbYes, EElementType.ERaw", false},
        {"a parenthesised expression", L"Case (1)", false},
        {"Case as part of a longer word", L"Cases(1) = 2", true},
    };
    for (const auto& c : cases) {
        MRf_RCdBuf.clear();
        Mod_Sub::ACp_Inf.Mem_SLn = 1;
        MRf_StmLin = 2;
        Chk_Mem_Lin(c.stm);
        EXPECT_EQ(std::wstring_view(MRf_RCdBuf), c.kept ? L"00002" + c.stm + L"\r\n" : L"") << c.name;
    }
}

// The statement buffer keeps its text through the growths of its storage, puts a text in at any
// place, and is left empty and usable when its text moves on or is handed over.
TEST_F(Stm_Test, Statement_Buffer_Keeps_Its_Text_As_It_Grows_And_Hands_It_Over) {
    Stm_Buf b;
    std::wstring want;
    for (int i = 0; i < 500; ++i) {
        const std::wstring s = L"0000" + std::to_wstring(i % 10) + L"x = " + std::to_wstring(i) + L"\r\n";
        b.append(s);
        want += s;
    }
    wchar_t* const room = b.Room(3);
    room[0] = L'a', room[1] = L'b', room[2] = L'c';
    b.Added(3);
    want += L"abc";
    EXPECT_EQ(std::wstring_view(b), want);
    for (const size_t at : {size_t{0}, size_t{4}, want.size() / 2, want.size()}) {
        b.insert(at, L"#P\r\n");
        want.insert(at, L"#P\r\n");
    }
    EXPECT_EQ(std::wstring_view(b), want);
    Stm_Buf moved = std::move(b);
    EXPECT_TRUE(b.empty());
    b.append(L"again");
    EXPECT_EQ(std::wstring_view(b), L"again");
    std::wstring out = L"storage given in exchange";
    moved.Give(out);
    EXPECT_EQ(out, want);
    EXPECT_TRUE(moved.empty());
    moved.append(L"next");
    EXPECT_EQ(std::wstring_view(moved), L"next");
}

TEST_F(Stm_Test, Del_Label_Removes_Leading_Numeric_Labels_Only) {
    struct Case {
        const char* name;
        std::wstring in, out;
    } cases[] = {
        {"colon label", L"10: x = 1", L"x = 1"},
        {"line number", L"10 x = 1", L"x = 1"},
        {"no label", L"x = 1", L"x = 1"},
        {"named label", L"Retry: x = 1", L"Retry: x = 1"},
        {"label alone", L"12:", L""},
        {"colon later in text", L"10 x: y", L"10 x: y"},
        {"blanks before the label", L"  10: x = 1", L"x = 1"},
        {"hexadecimal label", L"&H1F: x = 1", L"x = 1"},
        {"signed number", L"-5 x = 1", L"x = 1"},
        {"decimal point first", L".5: x = 1", L"x = 1"},
        {"member of a With block", L".Cells(1, 2).Value = x: y = 1", L".Cells(1, 2).Value = x: y = 1"},
        {"point alone before the colon", L".: x = 1", L".: x = 1"},
        {"exponent", L"1E3: x = 1", L"x = 1"},
        {"letter before digits", L"E1: x = 1", L"E1: x = 1"},
        {"empty", L"", L""},
    };
    for (const Case& c : cases) {
        std::wstring s = c.in;
        Mod_Sub::Del_Label(s);
        EXPECT_EQ(s, c.out) << c.name;
    }
}

TEST_F(Stm_Test, Rev_Cst_Val_Masks_Literal_Contents_By_Byte_Width) {
    std::wstring s = L"x = \"日本 a\" & y";
    std::wstring before = s;
    Rev_Cst_Val(s);
    EXPECT_EQ(s, L"x = \"？？??\" & y");
    EXPECT_EQ(vb::Len_Cp932(s), vb::Len_Cp932(before));

    s = L"s = \"a\"\"b\" & c";  // a doubled quote switches out and back in
    Rev_Cst_Val(s);
    EXPECT_EQ(s, L"s = \"?\"\"?\" & c");

    s = L"x = \"a b";  // a literal left open runs to the end
    Rev_Cst_Val(s);
    EXPECT_EQ(s, L"x = \"???");

    s = L"Call f(\"a\", \"\", \"bc\")";  // literals after an empty one
    Rev_Cst_Val(s);
    EXPECT_EQ(s, L"Call f(\"?\", \"\", \"??\")");
}

TEST_F(Stm_Test, Rev_Pic_Val_Turns_The_Suffix_Into_A_Type) {
    struct Case {
        std::wstring name, type, rest;
    } cases[] = {
        {L"n%", L"Integer", L"n"}, {L"n&", L"Long", L"n"},   {L"n@", L"Currency", L"n"},
        {L"n!", L"Single", L"n"},  {L"n#", L"Double", L"n"}, {L"s$", L"String", L"s"},
        {L"$", L"", L"$"},         {L"abc", L"", L"abc"},
    };
    for (const Case& c : cases) {
        std::wstring name = c.name;
        EXPECT_EQ(Rev_Pic_Val(name), c.type) << std::string(c.name.begin(), c.name.end());
        EXPECT_EQ(name, c.rest);
    }
}

}  // namespace
