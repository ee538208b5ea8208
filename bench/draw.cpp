// Drawing a tool window of 1,000 list rows into a picture (the rows shown and the scroll bar; the
// rows below the fold cost nothing).
#include <benchmark/benchmark.h>

#include "platform/draw/Draw.h"
#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "runtime/Vb_State.h"

namespace {

class Frm_Rows : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Rows";
    Frm_Rows() : Form(Form_Name) {}

private:
    void Design() override {
        Caption(L"一覧");
        BorderStyle(2);
        Move(0, 0, 9000, 9000);
        auto& lv = Add<forms::ListView>(L"FLv_List", 0, 0, 8700, 8400);
        lv.View(forms::lvwReport);
        lv.FullRowSelect(true);
        lv.Add_Column(0, L"C1", L"名前", 3000);
        lv.Add_Column(0, L"C2", L"種類", 3000);
        // Each row gets its own key, K1 to K1000, and a second-column text, so both columns have
        // something to draw.
        for (int i = 1; i <= 1000; ++i) {
            auto& it = lv.Add_Item(0, L"K" + std::to_wstring(i), L"プロシージャ_" + std::to_wstring(i));
            it.Add_Sub({}, L"Sub Public " + std::to_wstring(i));
        }
        // With full-row selection on, the selected third row puts a highlighted line near the top
        // of the list, inside the part that is drawn.
        lv.ListItems().Item(3).Selected(true);
    }
};

void Draw_A_Window_Of_1000_List_Rows(benchmark::State& state) {
    auto& f = forms::Instance<Frm_Rows>();
    // The form is shown once before the loop, so building the window and filling its rows stay out
    // of the measured time.
    f.Show();
    for (auto _ : state) {
        draw::Shot s = draw::Draw_Window(f.hWnd());
        // Handing over the pixel pointer keeps the compiler from discarding the picture as unused.
        benchmark::DoNotOptimize(s.Px.data());
    }
    forms::Unload(f);
}
BENCHMARK(Draw_A_Window_Of_1000_List_Rows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
