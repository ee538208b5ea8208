// A generated project that looks like real code: standard modules, classes with properties and
// events, forms with controls and their event procedures, and a module of Declare blocks in both
// branches of an #If; procedures short and long, Japanese and ASCII names, comment blocks with
// descriptions, With blocks, Select Case, continuation lines, #If branches, error handlers, and calls
// unqualified, qualified by module and through object variables. The same seed gives the same code.
// With the shapes of real projects besides (`shapes`): a Public `Create` in every class module, called
// with named arguments as the other calls often are; modules written in English whose files are
// ASCII or UTF-8; long comment blocks (a licence at the top, descriptions above procedures); twin
// headers of a procedure under `#If VBA7`; Types of one member.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/vbe/Vbe.h"
#include "runtime/Code_Page.h"

namespace qb {

// How a module's file is written: CP932 as the editor exports, or UTF-8 (which a module of ASCII only
// is as well).
enum class Real_Enc { Cp932, Utf8, Ascii };

// One generated module as plain data. Real_Gen fills it, and Load_Real and Write_Real_Folder read
// it, so both ways of delivering a project start from the same text.
struct Real_Mdl {
    std::wstring name;
    vbe::vbext_ComponentType type = vbe::vbext_ct_StdModule;
    std::vector<std::wstring> lines;
    std::vector<std::pair<std::wstring, std::wstring>> controls;  // type name, control name (forms)
    // Stands for the language too: Real_Gen treats a module whose value is not Cp932 as written in
    // English, with ASCII names.
    Real_Enc enc = Real_Enc::Cp932;
};

// Builds the project in two passes over one stream of random draws: first the modules and the
// names of their procedures, then the text. Adding, dropping or reordering a draw changes whatever
// is generated after it, so figures measured before and after such a change belong to different
// projects.
class Real_Gen {
public:
    // With `shapes` false the tests of shapes_ short-circuit before their draws, so the two
    // settings take different paths through the random stream and give different projects for one
    // seed.
    explicit Real_Gen(unsigned seed = 1, bool shapes = false) : s_(seed), shapes_(shapes) {}

    // Modules of about `total` lines in all; with `big`, the second module is a standard module
    // "Mod_Large" of about `big` lines.
    std::vector<Real_Mdl> Project(long total, long big = 0) {
        // The names first, so that calls can reach modules written later.
        const long modules = std::max(8L, total / 340);
        // First pass: kind, language and name of each module. 250,000 lines give 250000 / 340 =
        // 735 modules; below 2,720 lines the minimum of 8 holds.
        for (long m = 0; m < modules; ++m) {
            Real_Mdl d;
            // Module 0 is the Api module and takes no draw. For the others 0 to 9 makes a class,
            // 10 to 14 a form and 15 to 99 a standard module. With seed 1 the second module draws
            // 38 and becomes a standard one.
            const unsigned k = m == 0 ? 99 : R(100);
            // A third of the other modules written in English, half of those in ASCII files.
            const bool en = shapes_ && m > 1 && k >= 15 ? R(3) == 0 : shapes_ && m > 1 && k < 10 && R(3) == 0;
            // Forms (k from 10 to 14) and the first two modules are never English, so they keep
            // the CP932 default.
            if (en) d.enc = R(2) ? Real_Enc::Ascii : Real_Enc::Utf8;
            if (m == 0) {
                d.name = L"Api";
            } else if (k < 10) {
                d.type = vbe::vbext_ct_ClassModule;
                // The draw stands before `en` in the test, so it is taken for English modules as
                // well; these then get the ASCII prefix whatever it gave. The index m at the end
                // keeps the names distinct.
                d.name = (R(2) || en ? L"Cls_" : L"Cls_顧客") + std::to_wstring(m);
                classes_.push_back(d.name);
            } else if (k < 15) {
                d.type = vbe::vbext_ct_MSForm;
                d.name = L"Frm_" + std::to_wstring(m);
            } else {
                d.name = (R(3) == 0 && !en ? L"Mod_売上" : L"Module") + std::to_wstring(m);
            }
            // Applied after the draws above, so this loop takes the same draws with and without
            // `big`.
            if (m == 1 && big > 0) d.type = vbe::vbext_ct_StdModule, d.name = L"Mod_Large";
            mdls_.push_back(std::move(d));
        }
        // Second step: the names of the procedures, 4 to 15 for a module and none for Api. The
        // large module gets one more per 40 lines asked for, so 5,000 lines add 125. Comparing
        // addresses to find the second module relies on mdls_ no longer growing here.
        for (Real_Mdl& d : mdls_)
            for (int p = 0, n = d.name == L"Api" ? 0 : 4 + static_cast<int>(R(12)) + (&d == &mdls_[1] ? big / 40 : 0); p < n; ++p) {
                // The running count at the end makes a name unique in the whole project, as in
                // Calc_37, so an unqualified call has one target among these procedures.
                std::wstring name = Prc_Name(p, d.enc != Real_Enc::Cp932) + std::to_wstring(procs_.size());
                procs_.push_back({d.name, name});
            }
        // The line target of an ordinary module. 250,000 lines in 735 modules give 180000 / 735 =
        // 244.
        const long each = total * 18 / 25 / modules;  // forms, classes and long procedures add the rest
        size_t next_proc = 0;
        // Second pass: the text. next_proc runs through procs_ once across the modules, which
        // works because both lists are in the same module order.
        for (Real_Mdl& d : mdls_) {
            if (d.name == L"Api") Api(d);
            else Module(d, &d == &mdls_[1] && big > 0 ? big : each, next_proc);
        }
        // The modules are moved out, while procs_, classes_ and the random state stay behind, so
        // another project needs a new generator.
        return std::move(mdls_);
    }

private:
    // A linear congruential step modulo 2^32 by unsigned wrap-around, giving 0 to n - 1; n must
    // not be 0. It uses bits 16 to 30 because the low bits of such a generator repeat after short
    // periods. Seed 1 gives 16838 first, so R(100) is 38. The generator is written out here so
    // that the sequence does not depend on a library.
    unsigned R(unsigned n) {
        s_ = s_ * 1103515245u + 12345u;
        return ((s_ >> 16) & 0x7fff) % n;
    }
    // Gives the name without its number. Modules not in English get a Japanese name in one case of
    // four; English ones skip that draw and always get an ASCII name.
    std::wstring Prc_Name(int p, bool en) {
        static const wchar_t* const Ascii[] = {L"Load", L"Save", L"Calc", L"Check", L"Build", L"Print", L"Find"};
        static const wchar_t* const Jp[] = {L"売上集計", L"顧客読込", L"請求書作成", L"在庫確認", L"帳票出力"};
        if (en) return std::wstring(Ascii[(p + R(7)) % 7]) + L"_";
        return R(4) == 0 ? std::wstring(Jp[R(5)]) : std::wstring(Ascii[(p + R(7)) % 7]) + L"_";
    }
    // A procedure to call; a module in English calls only those whose names are ASCII.
    const std::pair<std::wstring, std::wstring>& Any_Proc() {
        // Draws again until the name suits the module. This ends because an English module has at
        // least four ASCII-named procedures of its own in the list. The reference returned stays
        // valid while text is written, since procs_ no longer changes then.
        for (;;) {
            const auto& p = procs_[R(static_cast<unsigned>(procs_.size()))];
            if (!en_ || (Is_Ascii(p.first) && Is_Ascii(p.second))) return p;
        }
    }
    static bool Is_Ascii(const std::wstring& s) {
        return std::all_of(s.begin(), s.end(), [](wchar_t c) { return c < 0x80; });
    }
    // The text of a module in Japanese, or in English.
    const wchar_t* T(const wchar_t* jp, const wchar_t* en) const { return en_ ? en : jp; }

    // The same four functions are declared in both branches of the #If, and Ticks is defined in
    // both branches of the next one. None of these names enters procs_, so Any_Proc never returns
    // them. The module has a fixed length of 23 lines and takes no draws.
    void Api(Real_Mdl& d) {
        auto& v = d.lines;
        v.push_back(L"Option Explicit");
        v.push_back(L"' 概要：Windows API の宣言");
        v.push_back(L"#If VBA7 Then");
        for (const wchar_t* f : {L"GetTickCount", L"FindWindowA", L"SendMessageA", L"GetKeyState"})
            v.push_back(std::wstring(L"Public Declare PtrSafe Function ") + f + L" Lib \"user32\" (ByVal h As LongPtr) As Long");
        v.push_back(L"#Else");
        for (const wchar_t* f : {L"GetTickCount", L"FindWindowA", L"SendMessageA", L"GetKeyState"})
            v.push_back(std::wstring(L"Public Declare Function ") + f + L" Lib \"user32\" (ByVal h As Long) As Long");
        v.push_back(L"#End If");
        v.push_back(L"");
        v.push_back(L"#If Win64 Then");
        v.push_back(L"Public Function Ticks() As Double");
        v.push_back(L"    Ticks = GetTickCount");
        v.push_back(L"End Function");
        v.push_back(L"#Else");
        v.push_back(L"Public Function Ticks() As Double");
        v.push_back(L"    Ticks = GetTickCount / 1000");
        v.push_back(L"End Function");
        v.push_back(L"#End If");
    }

    // Writes header, declarations, the members special to the kind of module, then its procedures.
    // `lines` is a target, not a limit: short modules are filled up with comment lines, and a long
    // last procedure may run past it.
    void Module(Real_Mdl& d, long lines, size_t& next_proc) {
        auto& v = d.lines;
        // Must come first: T and Any_Proc choose by en_, which still holds the previous module's
        // value.
        en_ = d.enc != Real_Enc::Cp932;
        if (shapes_ && R(3) == 0) Licence(v);
        v.push_back(L"Option Explicit");
        // This line is what sets the file apart from an ASCII one: the rest of an English module
        // is pure ASCII and would have the same bytes in either encoding.
        if (d.enc == Real_Enc::Utf8) v.push_back(L"' Last change: café menu – 12 €");  // read as UTF-8 only
        v.push_back(T(L"' ■■■■■■■■■■■■■■■■", L"' ================"));
        v.push_back(T(L"' 概要：", L"' Summary: ") + d.name + T(L" の処理", L" procedures"));
        v.push_back(T(L"' ■■■■■■■■■■■■■■■■", L"' ================"));
        v.push_back(T(L"Private Const MAX_ROWS As Long = 1000 ' 最大行数", L"Private Const MAX_ROWS As Long = 1000 ' most rows"));
        if (shapes_ && R(4) == 0) {
            v.push_back(L"Private Type TRaw");
            v.push_back(L"    content As String");
            v.push_back(L"End Type");
        }
        v.push_back(L"Private mCount As Long, mNames() As String");
        if (!classes_.empty()) {
            // An English module draws again while the class name is not ASCII, so that its text
            // stays within ASCII.
            const std::wstring* pick = &classes_[R(static_cast<unsigned>(classes_.size()))];
            while (en_ && !Is_Ascii(*pick)) pick = &classes_[R(static_cast<unsigned>(classes_.size()))];
            const std::wstring& c = *pick;
            v.push_back(L"Private mObj As " + c);
            // Kept for Statement, which declares and creates local objects of the same class as
            // mObj.
            obj_cls_ = c;
        }
        if (d.type == vbe::vbext_ct_ClassModule) {
            v.push_back(L"Public Event Changed(ByVal n As Long)");
            v.push_back(L"Private mValue As Variant");
        }
        // The type follows from the control's prefix, and "Cm" has to be tested before "C": CmdOK
        // becomes a CommandButton, while CboKind fails the first test and becomes a ComboBox.
        if (d.type == vbe::vbext_ct_MSForm) {
            for (const wchar_t* c : {L"CmdOK", L"CmdCancel", L"TxtName", L"CboKind", L"LstItems"}) {
                std::wstring t = c[0] == L'C' && c[1] == L'm' ? L"CommandButton"
                                 : c[0] == L'T'              ? L"TextBox"
                                 : c[0] == L'C'              ? L"ComboBox"
                                                             : L"ListBox";
                d.controls.push_back({t, c});
            }
            // These event procedures are not in procs_, so the generated calls do not target them.
            // Their bodies aim at 6 to 25 lines.
            for (const wchar_t* e : {L"CmdOK_Click", L"CmdCancel_Click", L"UserForm_Initialize", L"TxtName_Change"})
                Procedure(d, std::wstring(e), L"Private Sub ", 6 + R(20));
        }
        if (d.type == vbe::vbext_ct_ClassModule && shapes_) {
            // The name every class defines, as a factory.
            v.push_back(L"");
            v.push_back(L"'@description Creates an instance of " + d.name);
            v.push_back(L"'@param n - the first value");
            v.push_back(L"'@returns - the new instance");
            // The parameter must stay named n, because Statement writes calls of the form
            // Create(n:=i).
            v.push_back(L"Public Function Create(Optional ByVal n As Long = 0) As " + d.name);
            v.push_back(L"    Set Create = New " + d.name);
            v.push_back(L"    Create.Value = n");
            v.push_back(L"End Function");
        }
        if (d.type == vbe::vbext_ct_ClassModule) {
            v.push_back(L"");
            v.push_back(T(L"' 説明：値", L"' Description: the value"));
            // Statement writes o.Value and mObj.Value, which refer to this property; the Let part
            // raises the event declared near the top of the class.
            v.push_back(L"Public Property Get Value() As Variant");
            v.push_back(L"    Value = mValue");
            v.push_back(L"End Property");
            v.push_back(L"Public Property Let Value(ByVal x As Variant)");
            v.push_back(L"    mValue = x");
            v.push_back(L"    RaiseEvent Changed(1)");
            v.push_back(L"End Property");
        }
        // The module's own procedures, in the order their names were drawn.
        while (next_proc < procs_.size() && procs_[next_proc].first == d.name) {
            // Once the target is reached the remaining procedures shrink to a body of about 5
            // lines instead of being dropped, because calls elsewhere may already name them.
            const long left = lines - static_cast<long>(v.size());
            // Three sizes: 60 in 100 are short (5 to 14 lines), 32 medium (20 to 59) and 8 long
            // (100 to 399). The second R(10) is a fresh draw, so its 8 in 10 applies to the 40
            // left over from the first.
            const unsigned size = R(10) < 6 ? 5 + R(10) : R(10) < 8 ? 20 + R(40) : 100 + R(300);
            // A quarter are private functions; the rest split evenly between public subs and
            // public functions.
            const std::wstring head = R(4) == 0 ? L"Private Function " : R(2) ? L"Public Sub " : L"Public Function ";
            Procedure(d, procs_[next_proc].second, head, left > 0 ? static_cast<long>(size) : 5);
            ++next_proc;
        }
        while (static_cast<long>(v.size()) < lines) v.push_back(L"' ---");
    }

    // `size` counts body lines after the header, the On Error and Dim lines included. The last
    // statement is written whole, so a body may exceed it by up to 6 lines: with 4 of 5 lines
    // written, a Select Case block of 7 ends at 11. Comments, header, error handler and closing
    // line come on top.
    void Procedure(Real_Mdl& d, const std::wstring& name, const std::wstring& head, long size) {
        auto& v = d.lines;
        // Decides the return type, the Exit and End lines, and whether Statement may assign to the
        // procedure's name.
        const bool fn = head.find(L"Function") != std::wstring::npos;
        v.push_back(L"");
        v.push_back(L"'-----------------------------------------------------------");
        v.push_back(T(L"' 説明：", L"' Description: runs ") + name + T(L" を実行する", L""));
        v.push_back(T(L"' 引数：n 件数", L"' Arguments: n - the count"));
        if (shapes_ && R(3) == 0)  // a long description block
            for (unsigned k = 0, n = 6 + R(12); k < n; ++k)
                v.push_back(T(L"'   処理の説明：手順 ", L"'   Remarks: step ") + std::to_wstring(k + 1) +
                            T(L" では件数を数えて結果を返す", L" counts the rows and gives back what it found"));
        // Calls with named arguments in Statement use n and s, so these parameter names must match
        // there.
        const std::wstring args = L"(ByVal n As Long, Optional ByVal s As String = \"\")" + std::wstring(fn ? L" As Long" : L"");
        // The two headers share one body and one closing line, and differ in the type of n alone.
        if (shapes_ && R(10) == 0) {  // twin headers, as declarations of the API beside them are
            v.push_back(L"#If VBA7 Then");
            v.push_back(head + name + L"(ByVal n As LongPtr, Optional ByVal s As String = \"\")" + (fn ? L" As Long" : L""));
            v.push_back(L"#Else");
            v.push_back(head + name + args);
            v.push_back(L"#End If");
        } else {
            v.push_back(head + name + args);
        }
        // Taken after the header, so twin headers do not use up the size of the body.
        const long start = static_cast<long>(v.size());
        // Drawn once and used twice, so that the On Error line and its ErrH label appear together
        // or not at all.
        const bool err = R(3) == 0;
        if (err) v.push_back(L"    On Error GoTo ErrH");
        v.push_back(L"    Dim i As Long, msg As String");
        while (static_cast<long>(v.size()) - start < size) Statement(d, name, fn);
        if (err) {
            // Keeps the normal path from running on into the handler below.
            v.push_back(L"    Exit " + std::wstring(fn ? L"Function" : L"Sub"));
            v.push_back(T(L"ErrH: MsgBox \"エラー：\" & Err.Description, vbExclamation", L"ErrH: MsgBox \"Error: \" & Err.Description, vbExclamation"));
            const auto& p = Any_Proc();
            v.push_back(L"    " + p.first + L"." + p.second + L" 0");
        }
        v.push_back(fn ? L"End Function" : L"End Sub");
    }

    // Appends one statement or block of up to 7 lines, each of the 14 draws being equally likely.
    // Procedure calls it until the body is long enough, so a case may add nothing as long as
    // others add lines.
    void Statement(Real_Mdl& d, const std::wstring& self, bool fn) {
        auto& v = d.lines;
        switch (R(14)) {
            case 0: {
                const auto& p = Any_Proc();
                v.push_back(L"    " + p.second + T(L" i, \"x\" ' 呼び出し", L" i, \"x\" ' the call"));
                break;
            }
            case 1: {
                const auto& p = Any_Proc();
                if (shapes_ && R(2)) v.push_back(L"    Call " + p.first + L"." + p.second + L"(n:=i, s:=msg)");
                else v.push_back(L"    Call " + p.first + L"." + p.second + L"(i, msg)");
                break;
            }
            case 2:
                // Without classes in the project this adds no line, and the caller simply draws
                // again.
                if (!obj_cls_.empty()) {
                    v.push_back(L"    Dim o As " + obj_cls_);
                    if (shapes_ && R(2)) v.push_back(L"    Set o = " + obj_cls_ + L".Create(n:=i)");
                    else v.push_back(L"    Set o = New " + obj_cls_);
                    v.push_back(L"    o.Value = i");
                    v.push_back(L"    mObj.Value = o.Value");
                }
                break;
            case 3:
                v.push_back(T(L"    With ThisWorkbook.Worksheets(\"売上\")", L"    With ThisWorkbook.Worksheets(\"Sales\")"));
                v.push_back(L"        .Range(\"A1\").Value = n");
                v.push_back(L"        .Cells(i, 2).Value = msg");
                v.push_back(L"    End With");
                break;
            case 4:
                v.push_back(L"    Select Case n");
                v.push_back(T(L"        Case 1: msg = \"一\"", L"        Case 1: msg = \"one\""));
                v.push_back(L"        Case 2 To 5");
                v.push_back(L"            msg = Format$(n, \"0000\")");
                v.push_back(L"        Case Else");
                v.push_back(L"            msg = vbNullString");
                v.push_back(L"    End Select");
                break;
            case 5:
                v.push_back(L"    For i = 1 To n");
                v.push_back(L"        If i Mod 2 = 0 Then");
                v.push_back(L"            mCount = mCount + i");
                v.push_back(L"        ElseIf i > MAX_ROWS Then");
                v.push_back(L"            Exit For");
                v.push_back(L"        End If");
                v.push_back(L"    Next i");
                break;
            case 6:
                // One logical statement over three physical lines; each of them counts towards the
                // size.
                v.push_back(T(L"    msg = \"顧客番号：\" & CStr(n) & _", L"    msg = \"Customer: \" & CStr(n) & _"));
                v.push_back(T(L"          \"、件数：\" & CStr(mCount) & _", L"          \", rows: \" & CStr(mCount) & _"));
                v.push_back(L"          vbCrLf");
                break;
            case 7:
                // Conditional compilation inside a body, with the procedure's own name inside a
                // string literal, where it is text and not a reference.
                v.push_back(L"#If DEBUG_MODE Then");
                v.push_back(L"    Debug.Print \"" + self + L"\", n");
                v.push_back(L"#End If");
                break;
            case 8:
                v.push_back(T(L"    ' 件数を数える", L"    ' count the rows"));
                v.push_back(L"    mCount = mCount + 1");
                break;
            case 9:
                // Three statements joined by colons on one line.
                v.push_back(L"    Do While i < n: i = i + 1: Loop");
                break;
            case 10:
                // In a function the name stands for the return value, on the left and right alike;
                // a sub has none and gets an early exit instead.
                if (fn) v.push_back(L"    " + self + L" = " + self + L" + n");
                else v.push_back(L"    If Len(s) = 0 Then Exit Sub");
                break;
            case 11:
                // The one statement that refers to the Api module: GetTickCount unqualified, Ticks
                // qualified by its module.
                v.push_back(L"    x = GetTickCount(): y = Api.Ticks");
                break;
            case 12:
                v.push_back(L"");
                break;
            // Reached by the draw 13 alone; here the call sits inside an expression.
            default: {
                const auto& p = Any_Proc();
                v.push_back(L"    If " + p.second + L"(n) > 0 Then msg = Trim$(msg)");
            }
        }
    }

    // The licence block many real modules begin with.
    void Licence(std::vector<std::wstring>& v) {
        // The block is 18 comment lines ahead of Option Explicit, and they count towards the
        // module's line target.
        v.push_back(L"'-----------------------------------------------------------------------------");
        v.push_back(L"' Copyright (c) 2020 The Authors");
        v.push_back(L"'");
        v.push_back(L"' The MIT License (MIT)");
        v.push_back(L"'");
        // An empty entry still gets the comment sign, so the block is not broken by a blank line.
        for (const wchar_t* l : {L"Permission is hereby granted, free of charge, to any person obtaining a copy",
                                 L"of this software and associated documentation files (the \"Software\"), to deal",
                                 L"in the Software without restriction, including without limitation the rights",
                                 L"to use, copy, modify, merge, publish, distribute, sublicense, and/or sell",
                                 L"copies of the Software, and to permit persons to whom the Software is",
                                 L"furnished to do so, subject to the following conditions:", L"",
                                 L"The above copyright notice and this permission notice shall be included in all",
                                 L"copies or substantial portions of the Software.", L"",
                                 L"THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR",
                                 L"IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY."})
            v.push_back(std::wstring(L"' ") + l);
        v.push_back(L"'-----------------------------------------------------------------------------");
    }

    unsigned s_;
    bool shapes_ = false;
    bool en_ = false;  // the module being written is in English
    std::vector<Real_Mdl> mdls_;
    // Filled completely before any text is written, and grouped by module in the order of mdls_.
    std::vector<std::pair<std::wstring, std::wstring>> procs_;  // module, procedure
    std::vector<std::wstring> classes_;
    std::wstring obj_cls_;
};

// Puts the modules into a project of the editor.
inline long Load_Real(const std::shared_ptr<vbe::VBProject>& prj, const std::vector<Real_Mdl>& mdls) {
    // Counts the generated lines and returns them, for the benchmarks to report.
    long total = 0;
    for (const Real_Mdl& d : mdls) {
        auto comp = vbe::sim::Add_Named(*prj->VBComponents(), d.type, d.name);
        std::wstring text;
        for (const std::wstring& l : d.lines) text.append(l).append(L"\r\n");
        // The last CR LF is cut off, since the lines are separated by it and a trailing one would
        // stand for an additional empty line.
        if (!text.empty()) comp->CodeModule()->InsertLines(1, text.substr(0, text.size() - 2));
        // The list is empty except for forms, so the designer is asked for on forms alone.
        for (const auto& [type, name] : d.controls) comp->Designer()->Add(type, name);
        total += static_cast<long>(d.lines.size());
    }
    return total;
}

// Writes the modules as a workbook folder (created if missing): a module file each with CR LF, in
// CP932 as the editor exports them (UTF-8 those that real projects keep so), and a manifest declaring the forms' controls. Returns the bytes
// of the module files.
inline long long Write_Real_Folder(const std::filesystem::path& folder, const std::vector<Real_Mdl>& mdls) {
    // The module text gets the header of an exported file in front, which Load_Real leaves out
    // because it hands code straight to the editor.
    std::filesystem::create_directories(folder);
    long long bytes = 0;
    std::wstring manifest = L"workbook\tReal.xlsm\r\n";
    for (const Real_Mdl& d : mdls) {
        std::wstring t, ext = L".bas";
        if (d.type == vbe::vbext_ct_ClassModule) {
            ext = L".cls";
            t = L"VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n";
        } else if (d.type == vbe::vbext_ct_MSForm) {
            ext = L".frm";
            t = L"VERSION 5.00\r\nBegin {C62A69F0-16DC-11CE-9E98-00AA00470846} " + d.name + L"\r\n   Caption         =   \"" +
                d.name + L"\"\r\nEnd\r\n";
        }
        t += L"Attribute VB_Name = \"" + d.name + L"\"\r\n";
        // Classes and forms carry four more attributes. VB_PredeclaredId is True for forms, which
        // in VBA lets a form's name be used as its default instance.
        if (d.type != vbe::vbext_ct_StdModule)
            t += L"Attribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = False\r\n"
                 L"Attribute VB_PredeclaredId = " + std::wstring(d.type == vbe::vbext_ct_MSForm ? L"True" : L"False") +
                 L"\r\nAttribute VB_Exposed = False\r\n";
        for (const std::wstring& l : d.lines) t.append(l).append(L"\r\n");
        // Index and vertical position of a control within its form. The comma operator raises it
        // after the line is built, so the first control has index 0 and position 6, the third
        // index 2 and position 6 + 24 * 2 = 54.
        int tab = 0;
        for (const auto& [type, name] : d.controls)
            manifest += L"control\t" + d.name + L"\t" + name + L"\t" + type + L"\t6," + std::to_wstring(6 + 24 * tab) +
                        L",120,18\t" + std::to_wstring(tab) + L"\r\n", ++tab;
        // ASCII modules take the UTF-8 path, which leaves their bytes unchanged.
        const std::string b = d.enc == Real_Enc::Cp932 ? vb::To_Cp932(t) : vb::To_Utf8(t);
        // Binary mode keeps the CR LF as written. The temporary stream closes at the end of the
        // statement, so the file is complete before the next one starts.
        std::ofstream(folder / vb::To_Utf8(d.name + ext), std::ios::binary) << b;
        bytes += static_cast<long long>(b.size());
    }
    // Written last, once the controls of all forms are collected; its size is not part of the
    // returned count.
    std::ofstream(folder / "workbook.txt", std::ios::binary) << vb::To_Utf8(manifest);
    return bytes;
}

}  // namespace qb
