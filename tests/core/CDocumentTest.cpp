#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

class CPlainDocument : public CDocument {};

TEST(CDocumentTest, UpdateAllViewsReachesEveryViewButTheSender) {
    CPlainDocument document;
    CRecordingView first, second;
    document.AddView(&first);
    document.AddView(&second);
    document.AddView(&first); // a view is listed once

    document.UpdateAllViews(nullptr, 1002);
    document.UpdateAllViews(&first, 7);

    EXPECT_EQ(first.m_hints, std::vector<long>({1002}));
    EXPECT_EQ(second.m_hints, std::vector<long>({1002, 7}));
    EXPECT_EQ(second.m_senders.back(), &first);

    document.RemoveView(&second);
    document.UpdateAllViews(nullptr, 3);
    EXPECT_EQ(second.m_hints.size(), 2u);
}

TEST(CDocumentTest, UpdateObserverHearsEveryUpdateAfterTheViews) {
    CPlainDocument document;
    CRecordingView view;
    document.AddView(&view);
    std::vector<std::pair<CView*, long>> heard;
    document.SetUpdateObserver([&](CView* pSender, long lHint) {
        EXPECT_EQ(view.m_hints.size(), heard.size() + (pSender == &view ? 0 : 1));
        heard.emplace_back(pSender, lHint);
    });

    document.UpdateAllViews(nullptr, 5);
    document.UpdateAllViews(&view, 6); // the sender's own change is heard too

    EXPECT_EQ(heard, (std::vector<std::pair<CView*, long>>{{nullptr, 5}, {&view, 6}}));
    EXPECT_EQ(document.GetViews().size(), 1u);
}

TEST(CDocumentTest, PathNameGivesTitleAndNewDocumentForgetsPathAndChanges) {
    CPlainDocument document;
    int nChanges = 0;
    document.SetChangeListener([&] { ++nChanges; });

    document.SetPathName("/daten/eeprom.hex");
    EXPECT_EQ(document.GetTitle(), "eeprom.hex");
    document.SetModifiedFlag();
    document.SetModifiedFlag(); // no change, no notice
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(nChanges, 2);

    EXPECT_TRUE(document.OnNewDocument());
    EXPECT_EQ(document.GetPathName(), "");
    EXPECT_FALSE(document.IsModified());
}

} // namespace
