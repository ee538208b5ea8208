// Many edits in one session against full analyses: the state the analysis keeps from run to run
// (each procedure's records, the reference texts written in place, the member index and its moved
// entries, the callee counts of the marks) must give, after every edit, the records full analyses of
// the same code give, each module's reference text in an order the store held since the module was
// last read again (a module not read again keeps its text while others' entries only move). The
// project: standard and class modules that define the same Public names, a procedure written in both
// branches of an #If, calls through a generic object, which resolve to every class that defines the
// name, and an Enum whose member hides a standard module's Public procedure in its own module.
// Input: the edits, a few bytes each (at most 12 edits): a line typed into a procedure, a line
// deleted, a procedure moved to another module, renamed, made Public or Private, copied into another
// module, or its copies in #If branches made; after each, the modules it changed are read
// again; or the session ends (its per-project file saved) and the next begins (the file loaded),
// with, between them, a module added, removed, renamed or changed outside the add-in and a byte of
// the file damaged (the statement texts, which the file does not keep, are then no longer
// compared); the byte 255 ends a session. A typed line or a new name whose byte has its high bit set
// is spelt in other letter cases (as a module imported from elsewhere may spell it), which the
// language reads as the same names. `edits_wide` plays the same edits on the project widened by a
// dozen modules (Start_Wide), where one name has many modules.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "addin/Addin_Start.h"
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "core/Mod_Main_Sta.h"
#include "runtime/Vb_File.h"
#include "fuzz/Fuzz.h"
#include "runtime/Code_Page.h"
#include "tests/support/addin/Prj_Bld.h"

namespace qf {

namespace {

using namespace Mod_Ref;
using Lines = std::vector<std::wstring>;

// A module: its name, whether it is a class, its lines.
struct Mdl {
    std::wstring name;
    bool cls;
    Lines lines;
};

// The project every input starts from.
std::vector<Mdl> Start() {
    return {
        {L"Lib", false,
         {L"Public Sub Fetch()", L"End Sub", L"Public Function Create() As Object", L"    Set Create = New Cls1",
          L"End Function", L"Public Sub Run()", L"    Fetch", L"End Sub"}},
        {L"Cls1", true,
         {L"Public Function Create() As Cls1", L"    Set Create = New Cls1", L"End Function", L"Public Sub Run()",
          L"    Fetch", L"    Item", L"End Sub", L"#If VBA7 Then", L"Public Sub Item()", L"    Lib.Run", L"End Sub",
          L"#Else", L"Public Sub Item()", L"    Fetch", L"End Sub", L"#End If"}},
        {L"Cls2", true,
         {L"Public Function Create() As Cls2", L"    Set Create = New Cls2", L"End Function", L"Public Sub Run()",
          L"    Dim o As Object", L"    o.Item", L"End Sub"}},
        {L"Cls3", true, {L"Public Sub Run()", L"    Create", L"End Sub", L"Public Sub Item()", L"End Sub"}},
        {L"A", false,
         {L"Enum Kind", L"    Fetch = 1", L"    Other", L"End Enum", L"Public Sub UseIt()", L"    Dim o As Object", L"    Set o = Lib.Create", L"    o.Run", L"    o.Create",
          L"    Run", L"    Cls1.Create", L"End Sub", L"Private Sub Go()", L"    Dim g As Object", L"    g.Item",
          L"    Call Fetch", L"    UseIt", L"End Sub"}},
        {L"B", false, {L"Public Sub Main()", L"    Dim x As Object", L"    x.Run", L"    Item", L"    Go", L"End Sub"}},
    };
}

// The same project widened so that the analysis's paths for many modules of one name are taken: eight
// more classes that define Create, Run and Item (a member-index item of more than a hundred characters,
// read once into its look; a generic run of a dozen records, a moved class's record far into it), half
// of them with Item in #If branches, and four more standard modules that call the names through generic
// objects and unqualified (more callers of a moved entry than the reference table keeps names for).
std::vector<Mdl> Start_Wide() {
    std::vector<Mdl> mdls = Start();
    for (int n = 1; n <= 8; ++n) {
        const std::wstring name = L"WideClass0" + std::to_wstring(n);
        Lines l{L"Public Function Create() As " + name, L"    Set Create = New " + name, L"End Function",
                L"Public Sub Run()", L"    Dim g As Object", L"    g.Item", L"    g.Create", L"End Sub"};
        if (n % 2 != 0) {
            l.insert(l.end(), {L"#If VBA7 Then", L"Public Sub Item()", L"    Fetch", L"End Sub", L"#Else", L"Public Sub Item()",
                               L"    Run", L"End Sub", L"#End If"});
        } else {
            l.insert(l.end(), {L"Public Sub Item()", L"    Dim o As Object", L"    o.Run", L"End Sub"});
        }
        mdls.push_back({name, true, std::move(l)});
    }
    for (int n = 1; n <= 4; ++n)
        mdls.push_back({L"User" + std::to_wstring(n), false,
                        {L"Public Sub Work" + std::to_wstring(n) + L"()", L"    Dim x As Object", L"    x.Run", L"    x.Create",
                         L"    Item", L"    Create", L"End Sub", L"Private Sub Other()", L"    Dim y As Object",
                         L"    y.Item", L"    Run", L"End Sub"}});
    return mdls;
}

// The statements a typed line may be, the names a procedure may take.
constexpr const wchar_t* Typed[] = {L"    Run",      L"    o.Run",     L"    Create",         L"    x.Create",
                                    L"    Item",     L"    Lib.Fetch", L"    Dim y As Object", L"    y.Item",
                                    L"    Cls2.Run", L"    Go",        L"    Call UseIt",     L"    n = 1"};
constexpr const wchar_t* Names[] = {L"Run", L"Create", L"Item", L"Fetch", L"Go", L"UseIt", L"Main", L"Other"};
// The same, spelt otherwise (the keywords as the editor writes them).
constexpr const wchar_t* Typed_Case[] = {L"    RUN",      L"    O.run",     L"    cREATE",         L"    X.CREATE",
                                         L"    iTEM",     L"    lib.fetch", L"    Dim Y As Object", L"    Y.ITEM",
                                         L"    CLS2.rUn", L"    gO",        L"    Call useit",     L"    N = 1"};
constexpr const wchar_t* Names_Case[] = {L"RUN", L"create", L"iTEM", L"FETCH", L"gO", L"useIt", L"MAIN", L"oTHER"};
static_assert(std::size(Typed_Case) == std::size(Typed) && std::size(Names_Case) == std::size(Names));

bool Is_Head(const std::wstring& l) {
    return l.starts_with(L"Public ") || l.starts_with(L"Private ") || l.starts_with(L"Sub ") ||
           l.starts_with(L"Function ");
}
bool Is_End(const std::wstring& l) { return l == L"End Sub" || l == L"End Function"; }

// Each procedure of a module: its header's line and the line after its End line.
std::vector<std::pair<size_t, size_t>> Procs(const Lines& lines) {
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!Is_Head(lines[i])) continue;
        size_t end = i + 1;
        while (end < lines.size() && !Is_End(lines[end]) && !Is_Head(lines[end])) ++end;
        if (end < lines.size() && Is_End(lines[end])) ++end;
        out.emplace_back(i, end);
        i = end - 1;
    }
    return out;
}

// Where the name a header declares stands in the line, and its length.
std::pair<size_t, size_t> Name_At(const std::wstring& head) {
    size_t at = head.find(L"Sub ");
    if (at != std::wstring::npos) at += 4;
    else if ((at = head.find(L"Function ")) != std::wstring::npos) at += 9;
    else return {head.size(), 0};
    const size_t end = head.find_first_of(L"( ", at);
    return {at, (end == std::wstring::npos ? head.size() : end) - at};
}

std::wstring Code(const Lines& lines) {
    std::wstring t;
    for (size_t i = 0; i < lines.size(); ++i) t.append(i ? L"\n" : L"").append(lines[i]);
    return t;
}

void Build(qa::Prj_Bld& p, const std::vector<Mdl>& mdls) {
    for (const Mdl& m : mdls) m.cls ? p.Class(m.name, Code(m.lines)) : p.Module(m.name, Code(m.lines));
    p.Open();
}

// One edit, chosen by the input (an edit, a module, another module, a procedure and a line, and for a
// typed line or a new name which one), applied to the modules and told in `said`: the modules it
// changed (none when it does not apply).
std::vector<size_t> Edit(std::vector<Mdl>& mdls, Byte_Reader& in, std::string& said, unsigned op) {
    Mdl& m = mdls[in.Next() % mdls.size()];
    const auto procs = Procs(m.lines);
    const size_t self = static_cast<size_t>(&m - mdls.data());
    Mdl& to = mdls[in.Next() % mdls.size()];
    const size_t other = static_cast<size_t>(&to - mdls.data());
    const unsigned pick = in.Next();
    if (procs.empty() && op != 1) return {};
    const auto [head, end] = procs.empty() ? std::pair<size_t, size_t>{0, 0} : procs[pick % procs.size()];
    const std::string where = vb::To_Utf8(m.name) + " line " + std::to_string(head + 1);
    switch (op) {
        case 0: {  // a line typed into the procedure
            // Before its End line (after the header of one that has none).
            const size_t span = end - head > 1 ? end - head - 1 : 1, at = head + 1 + pick / 16 % span;
            const unsigned b = in.Next();
            const wchar_t* t = (b & 0x80 ? Typed_Case : Typed)[b % std::size(Typed)];
            m.lines.insert(m.lines.begin() + static_cast<std::ptrdiff_t>(at), t);
            said += "typed " + vb::To_Utf8(t) + " in " + where;
            return {self};
        }
        case 1: {  // a line deleted
            if (m.lines.empty()) return {};
            const size_t at = pick % m.lines.size();
            said += "deleted " + vb::To_Utf8(m.name) + " line " + std::to_string(at + 1) + " " + vb::To_Utf8(m.lines[at]);
            m.lines.erase(m.lines.begin() + static_cast<std::ptrdiff_t>(at));
            return {self};
        }
        case 2:    // the procedure moved to another module, at its end
        case 5: {  // or copied there
            if (self == other) return {};
            const Lines proc(m.lines.begin() + static_cast<std::ptrdiff_t>(head), m.lines.begin() + static_cast<std::ptrdiff_t>(end));
            to.lines.insert(to.lines.end(), proc.begin(), proc.end());
            said += (op == 2 ? "moved " : "copied ") + where + " to " + vb::To_Utf8(to.name);
            if (op == 5) return {other};
            m.lines.erase(m.lines.begin() + static_cast<std::ptrdiff_t>(head), m.lines.begin() + static_cast<std::ptrdiff_t>(end));
            return {self, other};
        }
        case 3: {  // renamed
            const auto [at, len] = Name_At(m.lines[head]);
            const unsigned b = in.Next();
            const wchar_t* name = (b & 0x80 ? Names_Case : Names)[b % std::size(Names)];
            m.lines[head].replace(at, len, name);
            said += "renamed " + where + " to " + vb::To_Utf8(name);
            return {self};
        }
        case 4: {  // made Public, or Private
            std::wstring& h = m.lines[head];
            if (h.starts_with(L"Public ")) h.replace(0, 6, L"Private");
            else if (h.starts_with(L"Private ")) h.replace(0, 7, L"Public");
            else h.insert(0, L"Public ");
            said += "scope of " + where;
            return {self};
        }
        default: {  // its copies in the branches of an #If
            const Lines proc(m.lines.begin() + static_cast<std::ptrdiff_t>(head), m.lines.begin() + static_cast<std::ptrdiff_t>(end));
            Lines both{L"#If Win64 Then"};
            both.insert(both.end(), proc.begin(), proc.end());
            both.push_back(L"#Else");
            both.insert(both.end(), proc.begin(), proc.end());
            both.push_back(L"#End If");
            m.lines.erase(m.lines.begin() + static_cast<std::ptrdiff_t>(head), m.lines.begin() + static_cast<std::ptrdiff_t>(end));
            m.lines.insert(m.lines.begin() + static_cast<std::ptrdiff_t>(head), both.begin(), both.end());
            said += "#If copies of " + where;
            return {self};
        }
    }
}

// The edit byte that ends a session (Session).
constexpr unsigned Session_Op = 0xFF;

// A session ends and the next begins: the per-project file saved at quit; between the two, outside
// the add-in, a module added, removed, renamed or changed (an edit as above, not queued), and a byte
// of the file damaged; the workbook opened again, its file loaded. Told in `said`; the modules the
// next run reads because their code is new to the file are put in `read`.
void Session(qa::Prj_Bld& p, std::vector<Mdl>& mdls, Byte_Reader& in, std::string& said, std::vector<std::wstring>& read) {
    Mod_SysInf::Sav_UpdInf();
    const unsigned what = in.Next();
    const size_t at = in.Next() % mdls.size();
    said += "session ended";
    switch (what % 5) {
        case 1: {  // a module added: it defines a name of the project's and calls another
            std::wstring name;
            for (size_t n = mdls.size();; ++n) {
                name = L"Out" + std::to_wstring(n);
                if (std::none_of(mdls.begin(), mdls.end(), [&](const Mdl& m) { return m.name == name; })) break;
            }
            const bool cls = what & 0x40;
            Mdl m{name, cls, {L"Public Sub " + std::wstring(Names[at % std::size(Names)]) + L"()", Typed[what / 8 % std::size(Typed)], L"End Sub"}};
            cls ? p.Class(name, Code(m.lines)) : p.Module(name, Code(m.lines));
            mdls.push_back(std::move(m));
            read.push_back(name);
            said += ", " + vb::To_Utf8(name) + " added";
            break;
        }
        case 2:  // a module removed
            if (mdls.size() < 2) break;
            p.prj->VBComponents()->Remove(p.prj->VBComponents()->Item(mdls[at].name));
            said += ", " + vb::To_Utf8(mdls[at].name) + " removed";
            mdls.erase(mdls.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 3: {  // a module renamed
            const std::wstring name = L"Ren" + std::to_wstring(at);
            if (std::any_of(mdls.begin(), mdls.end(), [&](const Mdl& m) { return m.name == name; })) break;
            p.prj->VBComponents()->Item(mdls[at].name)->Set_Name(name);
            said += ", " + vb::To_Utf8(mdls[at].name) + " renamed " + vb::To_Utf8(name);
            mdls[at].name = name;
            read.push_back(name);
            break;
        }
        case 4: {  // a module changed
            std::string edit;
            for (const size_t i : Edit(mdls, in, edit, in.Next() % 7)) {
                p.Set_Code(mdls[i].name, Code(mdls[i].lines));
                read.push_back(mdls[i].name);
            }
            if (!edit.empty()) said += ", " + edit + " outside";
            break;
        }
        default: break;
    }
    if (what & 0x80) {  // a byte of the file damaged
        const std::wstring file = L"C:\\Work\\Book1.PMH";
        std::string bytes = vb::Read_All_Bytes(file);
        const size_t pos = (in.Next() << 16 | in.Next() << 8 | in.Next()) % std::max<size_t>(bytes.size(), 1);
        const unsigned char to = static_cast<unsigned char>(in.Next());
        if (pos < bytes.size()) {
            said += ", byte " + std::to_string(pos) + " of the file made " + std::to_string(to);
            bytes[pos] = static_cast<char>(to);
            vb::Write_All_Bytes(file, bytes);
        }
    }
    // The editor started again on the workbook: the analysis held nothing.
    Int_Anl_Res(true);
    MRf_PrjNam.clear();
    MRf_HstFil.clear();
    Mod_Main::MMn_ErrInf = Mod_Main::Err_Inf{};
    // A damaged file is told by a message before the run, which the next run then makes.
    Expect_Err([] { Mod_Ref::Get_Pgm_Inf(false); }, {vb::vbErrUserMessage});
    Mod_Main::MMn_ErrInf = Mod_Main::Err_Inf{};
}

// `mdls` in `order`.
std::vector<Mdl> In_Order(const std::vector<Mdl>& mdls, const std::vector<std::wstring>& order) {
    std::vector<Mdl> out;
    for (const std::wstring& name : order)
        for (const Mdl& m : mdls)
            if (m.name == name) out.push_back(m);
    return out;
}

// The edits the input tells played on `mdls`, each step compared with full analyses of its code: a
// module not read again keeps the reference text of its last scan, a full analysis's with the modules
// in the order the store held then (qa::Order_Log::Expected).
void Play_Edits(std::string_view data, std::vector<Mdl> mdls) {
    const Fresh_After fresh;  // the project and the analysis go with the input
    constexpr size_t Max_Edits = 12;
    Byte_Reader in{data};
    // The session: every edit read again by the analysis; its records, its code and the store's order
    // after each run kept, and the run that last read each module again.
    std::vector<Anl_Records_T> inc;
    std::vector<std::vector<Mdl>> code;
    qa::Order_Log log;
    std::vector<std::string> steps;
    // The statement texts are compared until the first session ends: a module loaded from the file
    // has none until it is read again, a full analysis has every one.
    std::vector<bool> stm;
    bool loaded = false;
    {
        Addin::Lnk_Lyr();  // the project change that loads the file is the tool windows' layer's
        Anl_Fresh();
        // The session takes the workbook up as on opening it, with no file of an earlier one.
        if (!vb::Fso::FolderExists(L"C:\\Work")) vb::Fso::CreateFolder(L"C:\\Work");
        if (vb::Fso::FileExists(L"C:\\Work\\Book1.PMH")) vb::Fso::DeleteFile(L"C:\\Work\\Book1.PMH");
        qa::Prj_Bld p;
        Build(p, mdls);
        MRf_PrjNam.clear();
        Anl_Run();
        log.Ran({});
        std::string said;
        while (in.More() && steps.size() < Max_Edits) {
            // The byte 255 ends the session; the others pick an edit as they always did.
            const unsigned op = in.Next();
            std::vector<std::wstring> read;
            if (op >= Session_Op) {
                Session(p, mdls, in, said, read);
                loaded = true;
            } else {
                const std::vector<size_t> changed = Edit(mdls, in, said, op % 7);
                if (changed.empty()) continue;
                for (const size_t i : changed) {
                    p.Set_Code(mdls[i].name, Code(mdls[i].lines));
                    MRf_ChgMdl.Add(mdls[i].name, mdls[i].name);
                    read.push_back(mdls[i].name);
                }
            }
            Anl_Run();
            inc.push_back(qa::Anl_Records(!loaded));
            stm.push_back(!loaded);
            code.push_back(mdls);
            log.Ran(read);
            steps.push_back(said);
            said += "; ";
        }
    }
    // Each step against full analyses of its code, the modules in the orders the store held.
    for (size_t i = 0; i < inc.size(); ++i) {
        const qa::Anl_Expect want = log.Expected(inc[i], i + 1, [&](const std::vector<std::wstring>& order) {
            Anl_Fresh();
            qa::Prj_Bld f;
            Build(f, In_Order(code[i], order));
            Anl_Run();
            return qa::Anl_Records(stm[i]);
        });
        const std::string when = "after " + steps[i] + ": ";
        Check(want.Fault.empty(), when + want.Fault);
        Check_Same_Records(inc[i], want.Records, when);
    }
}

}  // namespace

void Fz_Edits(std::string_view data) { Play_Edits(data, Start()); }

void Fz_Edits_Wide(std::string_view data) { Play_Edits(data, Start_Wide()); }

}  // namespace qf
