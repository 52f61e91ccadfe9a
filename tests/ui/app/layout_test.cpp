// The paint gate, the column widths, the resize pass with its font-scale
// thresholds, the header's placement and the skeleton's packing.
#include "ui/app/app_fixture.h"

namespace mq::test {
namespace {

class ShownApp : public AppTest {
protected:
    ui::App& shown(int w = 1180, int h = 800) {
        ui::App& a = make_app();
        call({"wm", "minsize", ".", 1, 1});
        call({"wm", "geometry", ".", std::to_string(w) + "x" + std::to_string(h) + "+0+0"});
        call({"wm", "deiconify", "."});
        settle();
        // Its first size must have arrived, or its late report would resize
        // the window again in the middle of a test.
        wait_for_width(w);
        a._on_resize();
        settle();
        return a;
    }
    void resize(int w, int h = 800) {
        call({"wm", "geometry", ".", std::to_string(w) + "x" + std::to_string(h)});
        settle();
        wait_for_width(w);
        app->_on_resize();
    }
    // A busy display server may take a moment to report the new size.
    void wait_for_width(int w) {
        for (int i = 0; i < 100 && winfo("width", ".") != w; ++i) {
            tk->pump_for(20);
            settle();
        }
    }
    int minsize(int col) {
        return static_cast<int>(tk->call({"grid", "columnconfigure", app->_main_frame, col, "-minsize"}).as_int());
    }
    std::string item_state(const std::string& item) {
        return call({app->_backdrop, "itemcget", item, "-state"});
    }
};

TEST_F(ShownApp, PaintGateNestsAndAlwaysReopens) {
    MQ_NEED_DISPLAY();
    ui::App& a = make_app();
    const int suspends = platform.suspends;
    {
        auto outer = a._paused_paint();
        {
            auto inner = a._paused_paint();
            EXPECT_EQ(a._paint_depth, 2);
        }
        EXPECT_EQ(a._paint_depth, 1);
        EXPECT_TRUE(a._paint_frozen);
    }
    EXPECT_EQ(a._paint_depth, 0);
    EXPECT_FALSE(a._paint_frozen);
    EXPECT_EQ(platform.suspends, suspends + 1);  // only the outermost level suspends drawing

    a._freeze_paint(false);  // an over-release is harmless
    EXPECT_EQ(a._paint_depth, 0);
    EXPECT_FALSE(a._paint_frozen);

    {
        auto one = a._paused_paint();
        auto two = a._paused_paint();
        a._flush_frame();  // resets at once; the two releases find it open
        EXPECT_EQ(a._paint_depth, 0);
        EXPECT_FALSE(a._paint_frozen);
    }
    EXPECT_EQ(a._paint_depth, 0);

    auto gate = a._paused_paint();
    EXPECT_THROW(
        {
            auto inner = a._paused_paint();
            throw std::runtime_error("inside");
        },
        std::runtime_error);
    EXPECT_EQ(a._paint_depth, 1);  // back where it was before the block
}

TEST_F(ShownApp, FlushWhileClosingOnlyRunsIdleTasks) {
    MQ_NEED_DISPLAY();
    ui::App& a = make_app();
    bool timer_ran = false;
    a.keep_timer(tk->after(0, [&] { timer_ran = true; }));
    a._closing = true;
    a._flush_frame();
    EXPECT_FALSE(timer_ran);  // no full update
    a._closing = false;
    a._flush_frame();
    EXPECT_TRUE(timer_ran);
}

TEST_F(ShownApp, ColumnsAreHalfTheFrameWithAFloor) {
    MQ_NEED_DISPLAY();
    ui::App& a = shown();
    // 1180 wide: scroll area 1116, two-column frame 1104, columns 542.
    EXPECT_EQ(winfo("width", a._main_scroll->path()), 1116);
    EXPECT_EQ(winfo("width", a._main_frame), 1104);
    EXPECT_EQ(minsize(0), 542);
    EXPECT_EQ(minsize(1), 542);
    EXPECT_EQ(winfo("width", a._left_card->path()), winfo("width", a._right_card->path()));
    EXPECT_EQ(winfo("x", a._right_card->path()) - winfo("x", a._left_card->path()) -
                  winfo("width", a._left_card->path()),
              20);

    struct Row {
        int width, half;
    };
    for (Row r : {Row{620, 300}, Row{1000, 490}, Row{1001, 490}, Row{400, 300}}) {
        a._sync_columns(r.width);
        EXPECT_EQ(minsize(0), r.half) << r.width;
        EXPECT_EQ(minsize(1), r.half) << r.width;
    }
    a._sync_columns(2);  // not laid out yet: unchanged
    EXPECT_EQ(minsize(0), 300);
    call({"destroy", a._main_frame});
    EXPECT_NO_THROW(a._sync_columns(std::nullopt));
}

TEST_F(ShownApp, ResizeScalesFontsOnlyPastTheThreshold) {
    MQ_NEED_DISPLAY();
    ui::App& a = shown(1180);
    EXPECT_DOUBLE_EQ(*a._last_scale, 1.0);
    // Scaled through a real resize: a Configure event still on its way from
    // the start would undo a scale set by hand.
    resize(1062);  // 0.9: applied
    ASSERT_NEAR(*a._last_scale, 0.9, 1e-9);
    resize(1085);  // 0.9195: within 0.02, no font changes
    EXPECT_NEAR(*a._last_scale, 0.9, 1e-9);
    EXPECT_NEAR(a.F->scale(), 0.9, 1e-9);
    resize(1086);  // 0.9203: applied
    EXPECT_NEAR(*a._last_scale, 1086.0 / 1180.0, 1e-9);
    EXPECT_NEAR(a.F->scale(), 1086.0 / 1180.0, 1e-9);
    resize(1400);
    EXPECT_DOUBLE_EQ(*a._last_scale, 1.0);
    resize(700);
    EXPECT_DOUBLE_EQ(*a._last_scale, 0.8);
    // The body's top padding follows the header's height on every pass.
    const auto info = tk->call({"pack", "info", a._main_scroll->path()}).elements();
    std::string pady;
    for (std::size_t i = 0; i + 1 < info.size(); ++i)
        if (info[i].str() == "-pady") pady = info[i + 1].str();
    EXPECT_EQ(pady, std::to_string(a._top_gap()) + " 0");
    EXPECT_EQ(a._top_gap(), 14 + a._header_height() + 12);

    // Once closing, a configure event changes nothing.
    a._closing = true;
    a._last_scale = 0.5;
    resize(1180);
    EXPECT_DOUBLE_EQ(*a._last_scale, 0.5);
}

TEST_F(ShownApp, HeaderPlacesItsGroupsAndHidesThePrivacyLineWhenCrowded) {
    MQ_NEED_DISPLAY();
    ui::App& a = shown(1180);
    auto coords = [&](const std::string& item) {
        std::vector<double> out;
        for (const auto& o : tk->call({a._backdrop, "coords", item}).elements()) out.push_back(o.as_double());
        return out;
    };
    const int bh = winfo("reqheight", a._hdr_brand);
    const int nh = winfo("reqheight", a._hdr_nav);
    EXPECT_EQ(coords(a._hdr_brand_win), (std::vector<double>{32, 14}));
    EXPECT_EQ(coords(a._hdr_nav_win), (std::vector<double>{1180 - 32, 14.0 + std::max(0, (bh - nh) / 2)}));
    const double px = 32 + winfo("reqwidth", a._hdr_brand) + 34;
    EXPECT_EQ(coords(a._hdr_privacy_win).at(0), px);
    EXPECT_EQ(coords(a._hdr_sep_item), (std::vector<double>{px - 18, 16, px - 18, 14.0 + bh - 2}));
    EXPECT_EQ(item_state(a._hdr_privacy_win), "normal");
    EXPECT_EQ(item_state(a._hdr_sep_item), "normal");
    EXPECT_EQ(a._header_height(),
              std::max({bh, nh, winfo("reqheight", a._hdr_privacy)}));

    // The exact edge: px + pw + 16 == nav_x shows; one pixel less hides.
    const int pw = winfo("reqwidth", a._hdr_privacy);
    const int navw = winfo("reqwidth", a._hdr_nav);
    const int edge = static_cast<int>(px) + pw + 16 + navw + 32;
    a._closing = true;  // keeps the resize pass (and its font scaling) out of the way
    auto place_at = [&](int w) {
        call({"wm", "geometry", ".", std::to_string(w) + "x800"});
        settle();
        a._place_header();
    };
    place_at(edge);
    EXPECT_EQ(item_state(a._hdr_privacy_win), "normal");
    place_at(edge - 1);
    EXPECT_EQ(item_state(a._hdr_privacy_win), "hidden");
    EXPECT_EQ(item_state(a._hdr_sep_item), "hidden");
    place_at(1180);
    EXPECT_EQ(item_state(a._hdr_privacy_win), "normal");
    EXPECT_EQ(coords(a._hdr_privacy_win).at(0), px);
    a._closing = false;
}

TEST_F(AppTest, HeaderHeightIs56BeforeTheHeaderExists) {
    MQ_NEED_DISPLAY();
    ui::App& a = make_app();
    a._hdr_nav.clear();
    EXPECT_EQ(a._header_height(), 56);
    EXPECT_EQ(a._top_gap(), 82);
}

TEST_F(ShownApp, FooterAndStatusBarStayInViewWhenTheWindowIsShort) {
    MQ_NEED_DISPLAY();
    ui::App& a = shown(1180, 800);
    resize(1180, 200);
    settle();
    const int bottom = winfo("height", ".");
    const std::string bar = call({"winfo", "parent", a.bar_dot});
    EXPECT_LE(winfo("y", a.footer_site) + winfo("height", a.footer_site) + winfo("y", call({"winfo", "parent",
                                                                                           a.footer_site})),
              bottom);
    EXPECT_GT(winfo("y", bar), 0);
    EXPECT_LT(winfo("y", bar), bottom);
    EXPECT_LT(winfo("height", a._main_scroll->path()), 200);
}

TEST_F(ShownApp, RelayoutRefreshesNestedCardsBeforeTheColumns) {
    MQ_NEED_DISPLAY();
    ui::App& a = shown();
    ui::RoundCard nested(*tk, a._left_card->inner(), {});
    tk->call({"pack", nested.path(), "-fill", "x"});
    tk->call({"frame", nested.inner() + ".tall", "-height", 300, "-width", 50});
    tk->call({"pack", nested.inner() + ".tall"});
    a._extra_cards = {nullptr, &nested};
    settle();
    // The window's own relayout, run a moment after its size settles, may
    // already have drawn the nested card at this height; grow what it holds
    // so the relayout below has a new size to draw whatever the timing.
    tk->call({nested.inner() + ".tall", "configure", "-height", 340});
    const int before = nested.draw_count();
    a._relayout_all();
    settle();
    EXPECT_GT(nested.draw_count(), before);
    EXPECT_GE(winfo("height", a._left_card->path()), 340);
    EXPECT_EQ(a._paint_depth, 0);
    a._extra_cards.clear();
}

}  // namespace
}  // namespace mq::test

namespace mq::test {
namespace {

// A window made small and large again, with no input event after it,
// leaves every card holding all of its content: none is cut off under the
// text it had while narrow, and the scroll area's bar follows.
TEST_F(ShownApp, CardsHoldTheirContentAfterTheWindowShrinksAndGrowsAgain) {
    MQ_NEED_DISPLAY();
    ui::App& a = shown(1180, 800);
    a.docx_path.set(source_icon());  // any existing file stands for the paper
    a._phase = "results";
    a._last_issues = 3;
    a._checked_path = source_icon();
    a._set_report("x", false,
                  std::string("Pass 30 · Info 11 · Warn 2 · Fail 1 — the full report is exported with “Save report”, "
                              "in words enough to wrap the summary over several lines of the card."));
    a._set_status("3 issues still need your hand: Reference entries in bold; Title page position and spacing; "
                  "Template guidance text still in the document.",
                  "warn");
    a._sync_ui();
    settle();
    for (const char* geometry : {"800x560", "1180x800"}) {
        call({"wm", "geometry", ".", geometry});
        for (int i = 0; i < 20; ++i) tk->pump_for(50);  // the event loop alone, as after a drag
    }
    std::vector<ui::RoundCard*> cards(a._extra_cards.begin(), a._extra_cards.end());
    cards.push_back(a._left_card.get());
    cards.push_back(a._right_card.get());
    for (ui::RoundCard* c : cards) {
        if (!c) continue;
        SCOPED_TRACE(c->path());
        EXPECT_EQ(winfo("height", c->inner()), winfo("reqheight", c->inner()));
        EXPECT_GE(winfo("height", c->path()), winfo("reqheight", c->inner()));
    }
    const std::string inner = a._main_scroll->inner();
    EXPECT_EQ(a._main_scroll->bar_needed(), winfo("reqheight", inner) > winfo("height", a._main_scroll->path()));
    EXPECT_EQ(a._main_scroll->bar_shown(), a._main_scroll->bar_needed());
}

}  // namespace
}  // namespace mq::test
