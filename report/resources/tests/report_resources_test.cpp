#include "resources/report_resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "resources/report_ids.h"
#include "resources/tallo_icon.h"

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;

namespace {

const ControlTemplate* Find(const DialogTemplate& t, int id) {
    for (const ControlTemplate& c : t.controls) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

TEST(ReportResources, ReportDialogIdsAreUniqueAndPresent) {
    const DialogTemplate& t = ReportDialogResource();
    EXPECT_EQ(t.name, "200");
    EXPECT_EQ(t.cx, 264);
    EXPECT_EQ(t.cy, 253);
    std::set<int> ids;
    for (const ControlTemplate& c : t.controls) {
        if (c.id != -1) {
            EXPECT_TRUE(ids.insert(c.id).second) << "id " << c.id << " twice";
        }
    }
    const std::set<int> expected = {1,   270, 113, 111, 114, 115, 127, 371, 372, 117, 116,
                                    119, 521, 110, 525, 130, 528, 128, 129, 123, 124, 121,
                                    122, 105, 134, 107, 108, 101, 103, 104, 133, 633};
    EXPECT_EQ(ids, expected);
}

TEST(ReportResources, TabOrderFollowsTheTemplate) {
    std::vector<int> tabStops;
    for (const ControlTemplate& c : ReportDialogResource().controls) {
        if (c.style & platform::WS_TABSTOP) {
            tabStops.push_back(c.id);
        }
    }
    const std::vector<int> expected = {1,   270, 113, 111, 127, 117, 116, 119, 110, 130,
                                       128, 129, 123, 121, 105, 134, 107, 108, 101};
    EXPECT_EQ(tabStops, expected);
}

TEST(ReportResources, HiddenAtStart) {
    const DialogTemplate& t = ReportDialogResource();
    for (int id : {371, 372, 133}) {
        SCOPED_TRACE(id);
        ASSERT_NE(Find(t, id), nullptr);
        EXPECT_TRUE(Find(t, id)->hidden);
    }
    for (const ControlTemplate& c : t.controls) {
        if (c.id != 371 && c.id != 372 && c.id != 133) {
            EXPECT_FALSE(c.hidden) << "id " << c.id;
        }
    }
}

TEST(ReportResources, CaptionedFormatShowsOneAmpersand) {
    const ControlTemplate* c = Find(ReportDialogResource(), IDC_CAPTIONED);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->text, "Statistics with Date && Category Captions");
}

TEST(ReportResources, PrintDialogHidesRangeAndCollate) {
    const DialogTemplate& t = PrintDialogResource();
    EXPECT_EQ(t.name, "D_COMPRN");
    EXPECT_EQ(t.caption, "Tallimo  -  Print Report");
    std::set<int> hidden;
    for (const ControlTemplate& c : t.controls) {
        if (c.hidden) {
            hidden.insert(c.id);
        }
    }
    EXPECT_EQ(hidden, (std::set<int>{1072, 1056, 1057, 1058, 1089, 1152, 1090, 1153, 1041}));
    ASSERT_NE(Find(t, 1), nullptr);
    EXPECT_EQ(Find(t, 1)->kind, ControlKind::DefPushButton);
}

TEST(ReportResources, ProgressDialogHasNoSystemMenu) {
    const DialogTemplate& t = PrintProgressResource();
    EXPECT_EQ(t.name, "100");
    EXPECT_EQ(t.caption, "Tallimo  -  Create Report");
    EXPECT_EQ(t.style & platform::WS_SYSMENU, 0u);
    ASSERT_NE(Find(t, IDC_PRINT_CANCEL), nullptr);
    EXPECT_EQ(Find(t, IDC_PRINT_CANCEL)->text, "Cancel");
}

TEST(ReportResources, IconIsA32PixelPng) {
    ASSERT_GT(TalloIconPngSize, 33u);
    EXPECT_EQ(std::memcmp(TalloIconPng, "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_EQ(std::memcmp(TalloIconPng + 12, "IHDR", 4), 0);
    auto word = [](const unsigned char* p) {
        return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    };
    EXPECT_EQ(word(TalloIconPng + 16), 32);
    EXPECT_EQ(word(TalloIconPng + 20), 32);
}

TEST(ReportResources, RegisteredTemplatesAreFound) {
    RegisterReportResources();
    for (const char* name : {"200", "100", "D_COMPRN"}) {
        SCOPED_TRACE(name);
        const DialogTemplate* found = platform::FindDialogTemplate(name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name, name);
    }
}

}  // namespace
