// The word processor's instances: attaching and creating, documents in order, the active document,
// windows that follow visibility and window state, Close's question, and an instance the user ends.
#include "platform/com/Com_Obj.h"
#include <gtest/gtest.h>

#include <functional>

#include "platform/office/Word.h"
#include "platform/office/Word_Sim.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace office::word;

// Exercises the word processor's object model through small handles such as Application, Document
// and Window, and controls its surroundings through sim: installing, ending instances, refusing
// calls and reading logs. Calls expected to fail run inside Err_Of, which turns the raised error
// into a number, with 0 for none. Answers to message boxes are set before the call that shows the
// box, because the box comes up and is answered within that call.
class Word_App : public qt::Test_Env {
protected:
    // The base set-up runs first. Without the installation Crt_Wrd_App raises 429, and the other
    // tests start by creating an instance.
    void SetUp() override {
        Test_Env::SetUp();
        sim::Install();
    }
};

TEST_F(Word_App, Attach_And_Create_Follow_Installation_And_Running_Instances) {
    // attach_err is expected from both Get_Wrd_App and GetObject, create_err from both Crt_Wrd_App
    // and CreateObject; 0 means the call succeeds.
    struct Case {
        const char* name;
        bool installed;
        bool running;
        long attach_err;
        long create_err;
    };
    const Case cases[] = {
        {"not installed", false, false, 429, 429},
        {"installed, none running", true, false, 429, 0},
        {"installed and running", true, true, 0, 0},
    };
    for (const Case& c : cases) {
        // Instances created in the round before would still be running and make attaching succeed,
        // so each case ends them first.
        for (const Application& a : sim::Running()) sim::End_Instance(a);
        if (c.installed) {
            sim::Install();
        } else {
            sim::Uninstall();
        }
        Application first;
        if (c.running) first = Crt_Wrd_App();
        Application got;
        EXPECT_EQ(qt::Err_Of([&] { got = Get_Wrd_App(); }), c.attach_err) << c.name;
        if (c.running) {
            EXPECT_TRUE(got == first) << c.name << ": attach gives the running instance";
        }
        // Late binding goes the same ways through the object registry.
        com::Object late;
        EXPECT_EQ(qt::Err_Of([&] { late = com::GetObject(L"", L"Word.Application"); }), c.attach_err)
            << c.name;
        if (c.running) {
            // As gives a pointer to an Application handle. The handles are compared, not the
            // pointers, and are equal when they stand for the same instance.
            EXPECT_TRUE(*late.As<Application>() == first) << c.name << ": GetObject gives the running instance";
        }
        // Creating comes after the attach checks. In the case with none running, an instance made
        // earlier would turn the expected 429 into a success.
        EXPECT_EQ(qt::Err_Of([] { Crt_Wrd_App(); }), c.create_err) << c.name;
        EXPECT_EQ(qt::Err_Of([&] { late = com::CreateObject(L"word.application"); }), c.create_err) << c.name;
        // After a failed creation late has not been given a new instance, so it is only looked at
        // on success.
        if (!c.create_err) {
            EXPECT_TRUE(late.As<Application>()->Documents().Count() == 0) << c.name << ": a new instance";
        }
    }
}

TEST_F(Word_App, Create_Starts_A_New_Invisible_Instance_Each_Time) {
    Application a = Crt_Wrd_App();
    Application b = Crt_Wrd_App();
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a.Visible());
    EXPECT_EQ(a.Documents().Count(), 0);
    // Two instances run, and the one created earlier is given, not the newest.
    EXPECT_TRUE(Get_Wrd_App() == a) << "attach gives the first running instance";
    EXPECT_EQ(sim::Running().size(), 2u);
}

TEST_F(Word_App, An_Ended_Instance_Raises_462_And_Its_Windows_Are_Gone) {
    Application app = Crt_Wrd_App();
    // The handles and the window are fetched while the instance lives, since asking for them
    // afterwards would raise.
    Document doc = app.Documents().Add();
    Range r = doc.Range();
    Selection sel = app.Selection();
    win32::HWND h = doc.Windows(1).Hwnd();
    ASSERT_TRUE(win32::IsWindow(h));
    sim::End_Instance(app);
    // Handles at every depth used here, from the application down to a range and the selection,
    // report the lost server with 462.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"Documents.Count", [&] { app.Documents().Count(); }},
        {"Visible", [&] { app.Visible(true); }},
        {"document Name", [&] { doc.Name(); }},
        {"range Text", [&] { r.Text(); }},
        {"selection Start", [&] { sel.Start(); }},
        {"Quit", [&] { app.Quit(); }},
    };
    for (const auto& [name, call] : calls) EXPECT_EQ(qt::Err_Of(call), 462) << name;
    EXPECT_FALSE(win32::IsWindow(h));
    EXPECT_EQ(win32::FindWindowA(L"OpusApp", nullptr), 0);
    // Attaching looks for a running instance and finds none, hence 429 and not the 462 of a handle
    // that lost its server.
    EXPECT_EQ(qt::Err_Of([] { Get_Wrd_App(); }), 429) << "an ended instance no longer runs";
}

TEST_F(Word_App, Quit_Closes_The_Documents_And_Ends_The_Instance) {
    Application app = Crt_Wrd_App();
    Document doc = app.Documents().Add();
    doc.Range().Text(L"changed");
    win32::sim::Answer_Message_Box(win32::IDCANCEL);
    EXPECT_EQ(qt::Err_Of([&] { app.Quit(); }), 4198)
        << "a changed document asks, and Cancel keeps the instance";
    EXPECT_EQ(app.Documents().Count(), 1);
    // Forgets the box from the cancelled Quit, so that the empty list below speaks for the second
    // Quit alone.
    win32::sim::Clear_Shown();
    app.Quit(wdDoNotSaveChanges);
    EXPECT_TRUE(win32::sim::Shown_Boxes().empty());
    EXPECT_EQ(qt::Err_Of([&] { app.Documents(); }), 462);
    EXPECT_EQ(win32::FindWindowA(L"OpusApp", nullptr), 0);
}

TEST_F(Word_App, Document_Windows_Follow_Visibility_And_Window_State_On_A_Thread_Of_Their_Own) {
    Application app = Crt_Wrd_App();
    Document doc = app.Documents().Add();
    Window w = doc.Windows(1);
    win32::HWND h = w.Hwnd();
    std::wstring title(64, L'\0');
    // The buffer is cut to the length the call returned; otherwise the comparison would include
    // the trailing null characters.
    title.resize(static_cast<size_t>(win32::GetWindowTextA(h, title, 64)));
    EXPECT_EQ(title, L"文書1 - Microsoft Word");
    std::wstring cls(64, L'\0');
    cls.resize(static_cast<size_t>(win32::GetClassNameA(h, cls, 64)));
    EXPECT_EQ(cls, L"OpusApp");
    // The caption is the document's name alone, while the title of the window adds the
    // application's name.
    EXPECT_EQ(w.Caption(), L"文書1");
    EXPECT_NE(win32::GetWindowThreadProcessId(h, nullptr), win32::GetCurrentThreadId());
    EXPECT_FALSE(win32::IsWindowVisible(h)) << "hidden while the application is invisible";
    // Maximizing does not show a window of an invisible application, but the state is kept: once
    // the application is visible the window is zoomed.
    w.WindowState(wdWindowStateMaximize);
    EXPECT_FALSE(win32::IsWindowVisible(h));
    app.Visible(true);
    EXPECT_TRUE(win32::IsWindowVisible(h));
    EXPECT_TRUE(win32::IsZoomed(h));
    w.WindowState(wdWindowStateMinimize);
    EXPECT_TRUE(win32::IsIconic(h));
    w.WindowState(wdWindowStateNormal);
    EXPECT_FALSE(win32::IsIconic(h) || win32::IsZoomed(h));
    EXPECT_EQ(w.WindowState(), wdWindowStateNormal);
    app.Visible(false);
    EXPECT_FALSE(win32::IsWindowVisible(h));
    w.SetFocus();
    w.ScrollIntoView(doc.Range(0, 0));
    // Both calls are logged although the window is hidden. The empty range at 0 gives the two
    // zeros, and the changes of state above leave no entry.
    EXPECT_EQ(sim::Window_Log(doc), (std::vector<std::wstring>{L"SetFocus", L"ScrollIntoView 0 0"}));
}

TEST_F(Word_App, Documents_Count_In_Order_And_The_Active_One_Is_The_Last_Activated_Still_Open) {
    Application app = Crt_Wrd_App();
    EXPECT_EQ(qt::Err_Of([&] { app.ActiveDocument(); }), 4248) << "no document open";
    // Three documents are added in order, so d3 is active at first.
    Document d1 = app.Documents().Add(), d2 = app.Documents().Add(), d3 = app.Documents().Add(false);
    EXPECT_EQ(app.Documents().Count(), 3);
    EXPECT_EQ(app.Documents()(2).Name(), L"文書2");
    EXPECT_EQ(d3.Name(), L"文書3");
    EXPECT_FALSE(win32::IsWindowVisible(d3.Windows(1).Hwnd()));
    EXPECT_TRUE(app.ActiveDocument() == d3) << "the document added last";
    d1.Activate();
    EXPECT_TRUE(app.ActiveDocument() == d1);
    EXPECT_TRUE(app.ActiveWindow().Hwnd() == d1.Windows(1).Hwnd());
    d1.Close();
    // After d1 was activated the order by recency is d1, d3, d2, so closing d1 makes d3 active and
    // not its neighbour d2.
    EXPECT_TRUE(app.ActiveDocument() == d3) << "the most recent one still open";
    EXPECT_EQ(app.Documents()(1).Name(), L"文書2");
    // Positions start at 1 and close up: with d1 gone, 文書2 is first and two documents remain, so
    // position 3 is out of range.
    EXPECT_EQ(qt::Err_Of([&] { app.Documents()(3); }), 5941);
    EXPECT_EQ(qt::Err_Of([&] { d1.Range(); }), 5825) << "calls on a closed document raise";
    EXPECT_EQ(qt::Err_Of([&] { d2.Windows(2); }), 5941);
    EXPECT_EQ(d2.Path(), L"") << "empty until saved";
    EXPECT_EQ(d2.FullName(), L"文書2");
    EXPECT_EQ(app.Documents().Add().Name(), L"文書4") << "numbers are not reused";
    sim::Refuse_Add(app, 1);
    EXPECT_EQ(qt::Err_Of([&] { app.Documents().Add(); }), 4198) << "a refused Add adds nothing";
    // The three are 文書2, 文書3 and 文書4. The refused Add used up no number either, as the next
    // document is 文書5.
    EXPECT_EQ(app.Documents().Count(), 3);
    EXPECT_EQ(app.Documents().Add().Name(), L"文書5");
}

TEST_F(Word_App, A_New_Document_Has_One_Empty_Paragraph_One_A4_Section_And_The_Default_Styles) {
    Application app = Crt_Wrd_App();
    Document doc = app.Documents().Add();
    // The text is the paragraph mark alone, which takes one position and so puts the end at 1.
    EXPECT_EQ(doc.Range().Text(), L"\r");
    EXPECT_EQ(doc.Range().End(), 1) << "an empty document ends at 1";
    EXPECT_TRUE(doc.Saved());
    // Sizes are in points, 72 to the inch: the 210 mm width of A4 is 210 / 25.4 * 72, about 595.3.
    // Orientation 0 is portrait.
    EXPECT_EQ(doc.Range().PageSetup().PageWidth(), 595.3);
    EXPECT_EQ(doc.Range().PageSetup().PageHeight(), 841.9);
    EXPECT_EQ(doc.Range().PageSetup().Orientation(), 0);
    const auto& styles = sim::Styles(doc);
    EXPECT_TRUE(std::any_of(styles.begin(), styles.end(), [](const Style& s) { return s.Id == L"Normal"; }));
}

TEST_F(Word_App, Close_Of_A_Changed_Document_Asks_And_Honours_The_Answer) {
    struct Case {
        const char* name;
        int answer;
        long err;
        bool closed;
        bool saved;
    };
    const Case cases[] = {
        {"Yes saves and closes", win32::IDYES, 0, true, true},
        {"No closes without saving", win32::IDNO, 0, true, false},
        {"Cancel raises and keeps the document", win32::IDCANCEL, 4198, false, false},
    };
    for (const Case& c : cases) {
        // Boxes from the round before are forgotten, so exactly one must be shown in each round.
        win32::sim::Clear_Shown();
        // Numbering starts anew with each instance, which is why the question names 文書1 in every
        // round.
        Application app = Crt_Wrd_App();
        Document doc = app.Documents().Add();
        doc.Range().Text(L"text");
        EXPECT_FALSE(doc.Saved()) << c.name;
        win32::sim::Answer_Message_Box(c.answer);
        EXPECT_EQ(qt::Err_Of([&] { doc.Close(); }), c.err) << c.name;
        // ASSERT stops the test here, because the next line reads the first box and must not do so
        // on an empty list.
        ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u) << c.name;
        EXPECT_EQ(win32::sim::Shown_Boxes()[0].text, L"'文書1' への変更を保存しますか?") << c.name;
        EXPECT_EQ(app.Documents().Count(), c.closed ? 0 : 1) << c.name;
        // The save log can still be read after the document was closed, unlike the document's own
        // members, which raise then.
        EXPECT_EQ(sim::Save_Log(doc).size(), c.saved ? 1u : 0u) << c.name;
    }
}

TEST_F(Word_App, A_Document_Marked_Saved_Or_Closed_With_SaveChanges_Closes_Without_Asking) {
    Application app = Crt_Wrd_App();
    Document a = app.Documents().Add(), b = app.Documents().Add();
    a.Range().Text(L"x");
    b.Range().Text(L"y");
    // Marking the document as saved clears its changed state without saving. For b the argument to
    // Close settles the question instead.
    a.Saved(true);
    a.Close();
    b.Close(wdDoNotSaveChanges);
    EXPECT_TRUE(win32::sim::Shown_Boxes().empty());
    EXPECT_EQ(app.Documents().Count(), 0);
}

TEST_F(Word_App, Closing_A_Window_Closes_Its_Document_And_The_Last_One_Ends_The_Instance) {
    Application app = Crt_Wrd_App();
    Document a = app.Documents().Add(), b = app.Documents().Add();
    // Only b is changed, so closing the window of a asks nothing and needs no answer.
    b.Range().Text(L"changed");
    win32::sim::Answer_Message_Box(win32::IDCANCEL);
    win32::sim::Close_Window(b.Windows(1).Hwnd());
    EXPECT_EQ(app.Documents().Count(), 2) << "Cancel keeps the document";
    win32::sim::Close_Window(a.Windows(1).Hwnd());
    EXPECT_EQ(app.Documents().Count(), 1);
    win32::sim::Answer_Message_Box(win32::IDNO);
    win32::sim::Close_Window(b.Windows(1).Hwnd());
    // With b gone no document is left and the instance has ended, so its handle raises 462, as
    // after Quit.
    EXPECT_EQ(qt::Err_Of([&] { app.Documents(); }), 462);
}

TEST_F(Word_App, Command_Bars_Keep_Their_Enabled_State_And_A_Refusing_Bar_Raises) {
    Application app = Crt_Wrd_App();
    // The test uses bars 1 and 2, so it stops here if there are fewer.
    ASSERT_GE(app.CommandBars().Count(), 2);
    app.CommandBars()(2).Enabled(false);
    EXPECT_FALSE(app.CommandBars()(2).Enabled());
    EXPECT_TRUE(app.CommandBars()(1).Enabled());
    sim::Refuse_Bar(app, 1);
    // Only the fact that an error is raised is checked, not its number.
    EXPECT_NE(qt::Err_Of([&] { app.CommandBars()(1).Enabled(true); }), 0);
    // One past the count is the first position that does not exist.
    EXPECT_EQ(qt::Err_Of([&] { app.CommandBars()(app.CommandBars().Count() + 1); }), 5941);
}

}  // namespace
