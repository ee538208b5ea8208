// Files and paths: the Windows-path mapping, whole-file I/O, CP932 files and the file-system object.
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_State.h"
#include "tests/support/Test_Env.h"

namespace {

namespace fs = std::filesystem;
using namespace vb;

// Drives the runtime's file calls with Windows paths and checks what they leave behind with plain
// native calls. The helpers take paths relative to Drive(), with forward slashes, and go through
// the standard library, so a fault in the path mapping cannot hide itself. They do no search for
// other spellings, so each name has to be written just as it stands on the disk.
class File_Test : public qt::Test_Env {
protected:
    std::string Native(const std::string& rel) const { return Drive() + "/" + rel; }
    // Makes the parent folders first, since an output stream creates a file but no folder. The
    // stream is a temporary, so it is flushed and closed before Put returns and the runtime sees
    // the whole content.
    void Put(const std::string& rel, const std::string& bytes) const {
        fs::create_directories(fs::path(Native(rel)).parent_path());
        std::ofstream(Native(rel), std::ios::binary) << bytes;
    }
    // A missing file gives an empty string, the same as an empty one, so a test that means "not
    // there" asks fs::exists instead.
    std::string Get(const std::string& rel) const {
        std::ifstream in(Native(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The directory iterator promises no order, so the names are sorted, capitals before small
    // letters. Folders and stray temporaries are listed too, which lets one comparison show that
    // nothing extra was left.
    std::vector<std::string> Names(const std::string& rel) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(Native(rel))) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(File_Test, Maps_Windows_Paths_Into_The_Drive_Roots) {
    // The network root lies beside the drive root, not inside it, so no path belongs to both. It
    // has to exist before fs::canonical, which fails on a missing path and is needed because the
    // expected strings are compared as text, without ".." or links.
    fs::create_directories(Drive() + "/../net-" + fs::path(Drive()).filename().string());
    std::string net = fs::canonical(Drive() + "/../net-" + fs::path(Drive()).filename().string()).string();
    Set_Network_Root(net);
    struct Case {
        const wchar_t* win;
        std::string native;
    };
    // None of the C: paths here has been created, so the mapping works on names alone:
    // "C:\a\.\b\..\c" drops "." and lets ".." cancel "b", giving "a/c". A path without a drive
    // letter, with or without a leading backslash, starts at the C: root.
    const Case cases[] = {
        {L"C:\\Users\\user\\a.txt", Native("Users/user/a.txt")},
        {L"c:/Users/x", Native("Users/x")},
        {L"C:\\", Drive()},
        {L"Z:\\etc\\hosts", "/etc/hosts"},
        {L"\\\\srv\\share\\f.txt", net + "/srv/share/f.txt"},
        {L"Logfile.txt", Native("Logfile.txt")},
        {L"\\Log\\Trcfile.TXT", Native("Log/Trcfile.TXT")},
        {L"C:\\a\\.\\b\\..\\c", Native("a/c")},
        // ".." never climbs above the drive root.
        {L"C:\\..\\..\\etc\\passwd", Native("etc/passwd")},
        {L"\\\\srv\\..\\..\\x", net + "/x"},
        {L"/tmp/native", "/tmp/native"},
    };
    for (const auto& k : cases) EXPECT_EQ(Native_Path(k.win), k.native) << testing::PrintToString(std::wstring(k.win));

    // A drive without a folder leads nowhere that exists.
    std::string d = Native_Path(L"D:\\x.txt");
    // rfind with position 0 can match only at the very start, so npos means that the result does
    // not begin with the C: root.
    EXPECT_EQ(d.rfind(Drive(), 0), std::string::npos);
    EXPECT_FALSE(Fso::FolderExists(L"D:\\"));
    EXPECT_EQ(qt::Err_Of([] { Write_All_Bytes(L"D:\\x.txt", "x"); }), vbErrPathNotFound);

    // The way back tries the particular roots before the general one: every absolute native path
    // also lies below "/", so the drive and network roots must win over Z:, or "Users/user" would
    // come back as a Z: path.
    EXPECT_EQ(Win_Path(Native("Users/user")), L"C:\\Users\\user");
    EXPECT_EQ(Win_Path(Drive()), L"C:\\");
    EXPECT_EQ(Win_Path(net + "/srv/share"), L"\\\\srv\\share");
    EXPECT_EQ(Win_Path("/etc/hosts"), L"Z:\\etc\\hosts");
    EXPECT_EQ(Win_Path("/"), L"Z:\\");
    EXPECT_EQ(Win_Path("."), Win_Path(fs::current_path().string())) << "relative to the working folder";
    EXPECT_TRUE(Is_Unc_Path(L"\\\\srv\\share"));
    EXPECT_FALSE(Is_Unc_Path(L"C:\\srv"));
    // A failed EXPECT does not leave the test, so this removal still runs after one. The folder
    // lies outside Drive() and is removed here by hand.
    fs::remove_all(net);
}

TEST_F(File_Test, Finds_Existing_Names_Whatever_Their_Case) {
    Put("Data/Log.TXT", "old");
    EXPECT_TRUE(Fso::FileExists(L"c:\\DATA\\log.txt"));
    EXPECT_TRUE(Fso::FolderExists(L"C:\\data"));
    EXPECT_EQ(Read_All_Bytes(L"C:\\dAtA\\LOG.txt"), "old");
    // Writing under another spelling replaces the existing file instead of adding a second one.
    Write_All_Bytes(L"C:\\DATA\\LOG.txt", "new");
    // Exactly one name, in its first spelling: a write that took the given spelling literally
    // would leave "LOG.txt" beside "Log.TXT" on a case-sensitive disk.
    EXPECT_EQ(Names("Data"), std::vector<std::string>{"Log.TXT"});
    EXPECT_EQ(Get("Data/Log.TXT"), "new");
    // A new name keeps the spelling it was given, below the existing folder's own spelling.
    Write_All_Bytes(L"C:\\data\\Neu.txt", "x");
    EXPECT_EQ(Get("Data/Neu.txt"), "x");
}

TEST_F(File_Test, A_Path_Resolves_To_The_Exact_Spelling_First_Then_Any_Case_Then_As_Given) {
    Put("Top/Mid/Deep/f.txt", "f");
    // The twins differ only in the case of one letter, so this test needs a case-sensitive file
    // system; elsewhere the second Put would overwrite the first.
    Put("Top/Mid/Twin.txt", "1");
    Put("Top/Mid/twin.txt", "2");
    Put("Top/File.bin", "b");
    struct Case {
        const wchar_t* win;
        const char* native;
    };
    const Case cases[] = {
        {L"C:\\Top\\Mid\\Deep\\f.txt", "Top/Mid/Deep/f.txt"},
        {L"C:\\Top\\Mid\\Deep\\F.TXT", "Top/Mid/Deep/f.txt"},  // the folder as given, the name in another case
        {L"C:\\Top\\Mid\\twin.txt", "Top/Mid/twin.txt"},        // the exact spelling before a twin in another case
        {L"C:\\Top\\Mid\\Twin.txt", "Top/Mid/Twin.txt"},
        {L"C:\\Top\\Mid\\new.txt", "Top/Mid/new.txt"},          // still to be made: as given
        {L"C:\\top\\MID\\deep\\F.txt", "Top/Mid/Deep/f.txt"},   // every part in another case
        {L"C:\\Top\\mid\\New\\x.txt", "Top/Mid/New/x.txt"},     // found as far as it exists, the rest as given
        {L"C:\\Top\\File.bin\\x", "Top/File.bin/x"},            // below a file
        {L"C:\\Top\\Mid\\..\\Mid\\Deep\\f.txt", "Top/Mid/Deep/f.txt"},
        {L"C:\\Top", "Top"},
    };
    for (const auto& k : cases) EXPECT_EQ(Native_Path(k.win), Native(k.native)) << testing::PrintToString(std::wstring(k.win));
}

TEST_F(File_Test, Files_Read_One_After_Another_Into_One_Buffer_Give_Each_Its_Own_Bytes) {
    Put("d/large.txt", std::string(5000, 'x'));
    // The length is given because a string built from the bare literal would end at the zero byte
    // and hold only "a".
    Put("d/small.txt", std::string("a\0b", 3));
    Put("d/empty.txt", "");
    // One buffer serves three reads of 5000, 3 and 0 bytes, and each result is compared before the
    // next read reuses it. The buffer does not shrink, so the length of the content comes from the
    // returned value or info.size, never from room.size().
    std::string room;
    File_Info info;
    EXPECT_EQ(Read_All_Bytes_Into(L"C:\\d\\large.txt", room, &info), std::string(5000, 'x'));
    EXPECT_EQ(info.size, 5000);
    const size_t held = room.size();
    EXPECT_EQ(Read_All_Bytes_Into(L"C:\\d\\small.txt", room, &info), std::string_view("a\0b", 3)) << "nothing of the larger file shows";
    EXPECT_EQ(info.size, 3);
    EXPECT_EQ(Read_All_Bytes_Into(L"C:\\d\\empty.txt", room), "");
    EXPECT_EQ(room.size(), held) << "the buffer keeps its size";
    EXPECT_EQ(Read_All_Bytes(L"C:\\d\\small.txt"), std::string("a\0b", 3));
}

TEST_F(File_Test, Whole_File_Io_Is_Atomic_And_Raises_The_Original_Errors) {
    Put("d/keep.txt", "");
    ::chmod(Native("d/keep.txt").c_str(), 0640);
    // The file was given mode 0640 just before, which differs from the usual mode of a new file. A
    // write that swaps in a fresh file must therefore carry the old mode over, or the check below
    // fails.
    Write_All_Bytes(L"C:\\d\\keep.txt", std::string("a\0b\r\n", 5));
    EXPECT_EQ(Read_All_Bytes(L"C:\\d\\keep.txt"), std::string("a\0b\r\n", 5));
    // The mask keeps the nine read, write and execute bits, so set-id and sticky bits play no part
    // in the comparison.
    EXPECT_EQ(fs::status(Native("d/keep.txt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Append_Bytes(L"C:\\d\\keep.txt", "tail");
    Append_Bytes(L"C:\\d\\new.txt", "one");
    EXPECT_EQ(Get("d/new.txt"), "one");
    EXPECT_EQ(Names("d"), (std::vector<std::string>{"keep.txt", "new.txt"})) << "no temporary file is left";

    struct Case {
        const char* name;
        std::function<void()> act;
        long err;
    };
    Put("ro.txt", "x");
    Fso::SetAttributes(L"C:\\ro.txt", Fso::ReadOnly);
    // A missing file and a missing folder raise different errors on reading, so the folder has to
    // be looked at as well as the name. For writing and appending only the folder must exist: the
    // append to new.txt above created its file.
    const Case cases[] = {
        {"read a missing file", [] { Read_All_Bytes(L"C:\\d\\none.txt"); }, vbErrFileNotFound},
        {"read in a missing folder", [] { Read_All_Bytes(L"C:\\none\\a.txt"); }, vbErrPathNotFound},
        {"read a folder", [] { Read_All_Bytes(L"C:\\d"); }, 75},
        {"write in a missing folder", [] { Write_All_Bytes(L"C:\\none\\a.txt", "x"); }, vbErrPathNotFound},
        {"write a read-only file", [] { Write_All_Bytes(L"C:\\ro.txt", "y"); }, vbErrPermission},
        {"append in a missing folder", [] { Append_Bytes(L"C:\\none\\a.txt", "x"); }, vbErrPathNotFound},
    };
    for (const auto& k : cases) EXPECT_EQ(qt::Err_Of(k.act), k.err) << k.name;
    // The refused write has to fail before it touches the content; opening the file for truncation
    // first would have lost the "x".
    EXPECT_EQ(Get("ro.txt"), "x");
}

TEST_F(File_Test, A_Batch_Changes_No_Target_Before_Its_Commit_And_Replaces_Names_Whatever_Their_Case) {
    Put("Snap/Module1.BAS", "old");
    ::chmod(Native("Snap/Module1.BAS").c_str(), 0640);
    Put("Snap/Ro.bas", "ro");
    Fso::SetAttributes(L"C:\\Snap\\Ro.bas", Fso::ReadOnly);
    fs::create_directories(Native("Snap/Dir.bas"));
    {
        // The folder is named in another case here, and the names below are too, so both the
        // folder and the files in it are matched to what is on the disk.
        File_Batch b(L"C:\\snap");
        b.Write(L"module1.bas", "one");
        b.Write(L"Class1.cls", std::string("a\0b", 3));
        // A refused name raises at its Write, not at the commit, and does not spoil the batch: the
        // two files accepted before it are still put in place. A name is a bare file name, so one
        // with a folder part is refused as well.
        EXPECT_EQ(qt::Err_Of([&] { b.Write(L"RO.BAS", "x"); }), vbErrPermission);
        EXPECT_EQ(qt::Err_Of([&] { b.Write(L"Dir.bas", "x"); }), 75);
        EXPECT_EQ(qt::Err_Of([&] { b.Write(L"a\\b.bas", "x"); }), vbErrBadFileName);
        // Until the commit the targets are as they were: the new bytes wait in temporaries.
        EXPECT_EQ(Get("Snap/Module1.BAS"), "old");
        EXPECT_FALSE(fs::exists(Native("Snap/Class1.cls")));
        b.Commit();
    }
    EXPECT_EQ(Names("Snap"), (std::vector<std::string>{"Class1.cls", "Dir.bas", "Module1.BAS", "Ro.bas"}))
        << "the existing spelling is kept and no temporary is left";
    EXPECT_EQ(Get("Snap/Module1.BAS"), "one");
    EXPECT_EQ(Get("Snap/Class1.cls"), std::string("a\0b", 3));
    EXPECT_EQ(Get("Snap/Ro.bas"), "ro");
    EXPECT_EQ(fs::status(Native("Snap/Module1.BAS")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A batch that ends without its commit leaves the folder as it found it.
    {
        // Leaving the scope without Commit drops both writes: Module1.BAS keeps "one" from the
        // first batch, New.bas never appears, and the list of names would show a temporary left
        // behind.
        File_Batch b(L"C:\\Snap");
        b.Write(L"Module1.bas", "two");
        b.Write(L"New.bas", "new");
    }
    EXPECT_EQ(Names("Snap"), (std::vector<std::string>{"Class1.cls", "Dir.bas", "Module1.BAS", "Ro.bas"}));
    EXPECT_EQ(Get("Snap/Module1.BAS"), "one");
    // The folder is checked when the batch is made, before any Write.
    EXPECT_EQ(qt::Err_Of([] { File_Batch b(L"C:\\None"); }), vbErrPathNotFound);
}

TEST_F(File_Test, Ansi_Files_Are_Cp932_And_Round_Trip) {
    // Characters where CP932 and SHIFT_JIS part ways, NEC and IBM extensions, half-width katakana.
    struct Case {
        const wchar_t* text;
        std::string bytes;
    };
    // The last literal is split because a hex escape takes every hex digit that follows: "\xA0A"
    // would be read as one number too large for a char. The pieces join to the bytes 82 A0 41, a
    // two-byte character followed by a one-byte one.
    const Case cases[] = {
        {L"～", "\x81\x60"}, {L"①", "\x87\x40"}, {L"∥", "\x81\x61"}, {L"￢", "\x81\xCA"},
        {L"髙", "\xFB\xFC"}, {L"ｱ", "\xB1"},     {L"あA", "\x82\xA0" "A"},
    };
    for (const auto& k : cases) {
        Write_Ansi(L"C:\\t.txt", k.text);
        // The bytes are checked apart from the round trip, since a conversion that is wrong in
        // both directions would still give the text back.
        EXPECT_EQ(Get("t.txt"), k.bytes) << testing::PrintToString(std::wstring(k.text));
        EXPECT_EQ(Read_Ansi(L"C:\\t.txt"), k.text) << testing::PrintToString(std::wstring(k.text));
    }
    const std::wstring text = L"' 波ダッシュ～と丸数字①\r\nSub Test()\r\n";
    Write_Ansi(L"C:\\m.bas", text);
    EXPECT_EQ(Read_Ansi(L"C:\\m.bas"), text);
}

TEST_F(File_Test, File_System_Object_Raises_The_Original_Errors_And_Keeps_Dates_And_Attributes) {
    Fso::CreateFolder(L"C:\\Work");
    EXPECT_EQ(qt::Err_Of([] { Fso::CreateFolder(L"C:\\work"); }), vbErrFileExists);
    // CreateFolder makes only the last part of a path; with C:\No missing it raises instead of
    // creating both levels.
    EXPECT_EQ(qt::Err_Of([] { Fso::CreateFolder(L"C:\\No\\Sub"); }), vbErrPathNotFound);
    Fso::CreateFolder(L"C:\\Work\\Sub");
    Write_All_Bytes(L"C:\\Work\\b.txt", "bb");
    Write_All_Bytes(L"C:\\Work\\A.txt", "a");
    EXPECT_EQ(Fso::Files(L"C:\\Work"), (std::vector<std::wstring>{L"A.txt", L"b.txt"}));
    EXPECT_EQ(Fso::SubFolders(L"C:\\Work"), std::vector<std::wstring>{L"Sub"});
    EXPECT_EQ(qt::Err_Of([] { Fso::Files(L"C:\\None"); }), vbErrPathNotFound);
    EXPECT_EQ(Fso::FileSize(L"C:\\Work\\b.txt"), 2);

    // Copies keep the original's date; a copy into a folder ("...\") takes the file's name.
    Fso::Set_DateLastModified(L"C:\\Work\\b.txt", DateSerial(2020, 5, 6) + TimeSerial(7, 8, 9));
    Fso::CopyFile(L"C:\\Work\\b.txt", L"C:\\Work\\Sub\\");
    EXPECT_EQ(Read_All_Bytes(L"C:\\Work\\Sub\\b.txt"), "bb");
    EXPECT_DOUBLE_EQ(Fso::DateLastModified(L"C:\\Work\\Sub\\b.txt"), DateSerial(2020, 5, 6) + TimeSerial(7, 8, 9));
    // The target a.txt counts as present because A.txt matches it in another case. Overwriting is
    // refused only when the last argument is false; the same kind of copy without that argument,
    // further down, replaces the content.
    EXPECT_EQ(qt::Err_Of([] { Fso::CopyFile(L"C:\\Work\\b.txt", L"C:\\Work\\a.txt", false); }),
              vbErrFileExists);
    EXPECT_EQ(qt::Err_Of([] { Fso::CopyFile(L"C:\\Work\\none", L"C:\\Work\\x"); }), vbErrFileNotFound);
    Fso::CopyFile(L"C:\\Work\\b.txt", L"C:\\Work\\a.txt");
    EXPECT_EQ(Read_All_Bytes(L"C:\\Work\\A.txt"), "bb");

    // Files written now read with the virtual clock's time, and keep the machine's time on the disk,
    // as every other program sees them; a file another program changed reads with the disk's time.
    Clock::Advance(90'000);
    Write_All_Bytes(L"C:\\Work\\c.txt", "c");
    // Dates are counted in days, so 1/86400000 allows a difference of one millisecond.
    EXPECT_NEAR(Fso::DateLastModified(L"C:\\Work\\c.txt"), Now(), 1.0 / 86400000.0);
    // Reads the time straight from the disk, past the runtime's own view of it. The absolute value
    // is taken because a file's time may lie slightly on either side of the current one.
    const auto disk_age = [&](const std::string& rel) {
        return std::chrono::abs(std::filesystem::file_time_type::clock::now() - std::filesystem::last_write_time(Drive() + rel));
    };
    EXPECT_LT(disk_age("/Work/c.txt"), std::chrono::minutes(10)) << "the machine's time on the disk";
    Out_File log(L"C:\\Work\\log.txt", false);
    log.Write("x");
    log.Close();
    EXPECT_NEAR(Fso::DateLastModified(L"C:\\Work\\log.txt"), Now(), 1.0 / 86400000.0);
    EXPECT_LT(disk_age("/Work/log.txt"), std::chrono::minutes(10));
    const timespec y2001[2] = {{978307200, 0}, {978307200, 0}};  // 2001-01-01 00:00, set by another program
    // The number is midnight UTC, so the equality below holds only if the disk's time becomes a
    // date without a zone shift. It also shows that the time remembered for the runtime's own
    // write gives way once the disk's time has changed. ASSERT is used because the comparison
    // means nothing if the time was not set.
    ASSERT_EQ(::utimensat(AT_FDCWD, (Drive() + "/Work/log.txt").c_str(), y2001, 0), 0);
    EXPECT_DOUBLE_EQ(Fso::DateLastModified(L"C:\\Work\\log.txt"), DateSerial(2001, 1, 1));

    Fso::SetAttributes(L"C:\\Work\\c.txt", Fso::Hidden | Fso::System);
    Fso::MoveFile(L"C:\\Work\\c.txt", L"C:\\Work\\Sub\\d.txt");
    EXPECT_FALSE(Fso::FileExists(L"C:\\Work\\c.txt"));
    EXPECT_EQ(Fso::GetAttributes(L"C:\\work\\sub\\D.TXT"), Fso::Hidden | Fso::System) << "attributes move with the file";
    // Unlike CopyFile by default, MoveFile does not replace an existing target.
    EXPECT_EQ(qt::Err_Of([] { Fso::MoveFile(L"C:\\Work\\b.txt", L"C:\\Work\\a.txt"); }), vbErrFileExists);
    EXPECT_EQ(Fso::GetAttributes(L"C:\\Work\\Sub"), Fso::Directory);
    Fso::SetAttributes(L"C:\\Work\\b.txt", Fso::ReadOnly);
    EXPECT_EQ(Fso::GetAttributes(L"C:\\Work\\b.txt"), Fso::ReadOnly);
    EXPECT_EQ(qt::Err_Of([] { Fso::DeleteFile(L"C:\\Work\\b.txt"); }), vbErrPermission);
    // Read-only guards against deletion too, so the attribute has to be cleared before DeleteFile
    // can succeed.
    Fso::SetAttributes(L"C:\\Work\\b.txt", Fso::Normal);
    Fso::DeleteFile(L"C:\\Work\\b.txt");
    EXPECT_EQ(qt::Err_Of([] { Fso::DeleteFile(L"C:\\Work\\b.txt"); }), vbErrFileNotFound);
    EXPECT_EQ(qt::Err_Of([] { Fso::GetAttributes(L"C:\\Work\\b.txt"); }), vbErrFileNotFound);

    // The folder goes with all it holds, including the hidden d.txt in Sub. That same path is made
    // again below, so attributes still remembered for the deleted file would show on the new one.
    Fso::DeleteFolder(L"C:\\work");
    EXPECT_FALSE(Fso::FolderExists(L"C:\\Work"));
    EXPECT_EQ(qt::Err_Of([] { Fso::DeleteFolder(L"C:\\Work"); }), vbErrPathNotFound);
    // A new file where a hidden one was is not hidden.
    Fso::CreateFolder(L"C:\\Work");
    Fso::CreateFolder(L"C:\\Work\\Sub");
    Write_All_Bytes(L"C:\\Work\\Sub\\d.txt", "");
    EXPECT_EQ(Fso::GetAttributes(L"C:\\Work\\Sub\\d.txt"), Fso::Normal);
}

TEST_F(File_Test, Path_Parts_As_The_File_System_Object_Gives_Them) {
    struct Case {
        const wchar_t* path;
        const wchar_t *name, *parent, *ext, *base;
    };
    // The parts come from the text alone; nothing is created here. One trailing backslash is
    // ignored, the extension starts after the last dot ("b.c.bas" gives "bas" and "b.c"), and a
    // parent loses its closing backslash unless it is the drive root, which itself has neither
    // name nor parent.
    const Case cases[] = {
        {L"C:\\a\\b.txt", L"b.txt", L"C:\\a", L"txt", L"b"},
        {L"C:\\a\\b.c.bas", L"b.c.bas", L"C:\\a", L"bas", L"b.c"},
        {L"C:\\a\\dir\\", L"dir", L"C:\\a", L"", L"dir"},
        {L"C:\\a", L"a", L"C:\\", L"", L"a"},
        {L"C:\\", L"", L"", L"", L""},
        {L"\\\\srv\\share\\f.PMH", L"f.PMH", L"\\\\srv\\share", L"PMH", L"f"},
        {L"file.txt", L"file.txt", L"", L"txt", L"file"},
    };
    for (const auto& k : cases) {
        std::string what = testing::PrintToString(std::wstring(k.path));
        EXPECT_EQ(Fso::GetFileName(k.path), k.name) << what;
        EXPECT_EQ(Fso::GetParentFolderName(k.path), k.parent) << what;
        EXPECT_EQ(Fso::GetExtensionName(k.path), k.ext) << what;
        EXPECT_EQ(Fso::GetBaseName(k.path), k.base) << what;
    }
    // Exactly one backslash joins the parts, whether neither, one or both bring their own, and an
    // empty folder adds none.
    EXPECT_EQ(Fso::BuildPath(L"C:\\a", L"b.txt"), L"C:\\a\\b.txt");
    EXPECT_EQ(Fso::BuildPath(L"C:\\a\\", L"b.txt"), L"C:\\a\\b.txt");
    EXPECT_EQ(Fso::BuildPath(L"C:\\a\\", L"\\b.txt"), L"C:\\a\\b.txt");
    EXPECT_EQ(Fso::BuildPath(L"", L"b.txt"), L"b.txt");
}

TEST_F(File_Test, Out_File_Stays_Open_Between_Writes) {
    Out_File f(L"C:\\rep.txt", false);
    f.Write("one\r\n");
    f.Write("two\r\n");
    // The file is read while f is still open, so each Write must reach the file at once and not
    // wait in a buffer for Close.
    EXPECT_EQ(Get("rep.txt"), "one\r\ntwo\r\n");
    f.Close();
    Out_File g(L"C:\\rep.txt", false);  // output replaces the earlier content
    g.Write("x");
    g.Close();
    EXPECT_EQ(Get("rep.txt"), "x");
    EXPECT_EQ(qt::Err_Of([] { Out_File(L"C:\\none\\r.txt", false); }), vbErrPathNotFound);
}

TEST_F(File_Test, Environ_Describes_The_Stand_In_Machine) {
    EXPECT_EQ(Environ(L"windir"), L"C:\\Windows");
    EXPECT_EQ(Environ(L"WINDIR"), L"C:\\Windows");
    EXPECT_EQ(Environ(L"APPDATA"), L"C:\\Users\\user\\AppData\\Roaming");
    EXPECT_EQ(Environ(L"ProgramFiles"), L"C:\\Program Files");
    EXPECT_EQ(Environ(L"NO_SUCH_NAME"), L"");
    // A value that is set replaces the built-in one, and its name is matched in any case: set as
    // "windir", read as "WinDir".
    Set_Environ(L"windir", L"D:\\Win");
    EXPECT_EQ(Environ(L"WinDir"), L"D:\\Win");
    Set_Environ(L"windir", L"");
    EXPECT_EQ(Environ(L"windir"), L"");
}

TEST_F(File_Test, Reset_Brings_Back_The_Machine_As_Loaded) {
    Set_Environ(L"windir", L"");
    Set_Environ(L"QUILLET_EXTRA", L"1");
    Set_Drive_Root(L'D', Drive());
    Put("d.txt", "x");
    // Proves that D: leads to the file before the reset; without this the last check could pass
    // although there had been nothing to forget.
    ASSERT_TRUE(Fso::FileExists(L"D:\\d.txt"));
    Reset_All_State();
    EXPECT_EQ(Environ(L"windir"), L"C:\\Windows");
    EXPECT_EQ(Environ(L"QUILLET_EXTRA"), L"");
    EXPECT_EQ(System_Drive(), "") << "the system drive leads nowhere until the host sets it";
    EXPECT_FALSE(Fso::FileExists(L"D:\\d.txt")) << "other drive letters are forgotten";
}

}  // namespace
