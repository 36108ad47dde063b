/*
 * Checks the document base class through an empty subclass: its list of views, and its path,
 * title, modified flag and change notices.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

class CPlainDocument : public CDocument {};

TEST(CDocumentTest, ViewsAreListedOnceUntilRemoved) {
    CPlainDocument document;
    CView first, second;
    document.AddView(&first);
    document.AddView(&second);
    // Adding a view again neither lists it twice nor moves it behind the second one.
    document.AddView(&first);
    EXPECT_EQ(document.GetViews(), (std::vector<CView*>{&first, &second}));
    document.RemoveView(&first);
    EXPECT_EQ(document.GetViews(), std::vector<CView*>{&second});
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
    // One notice came from the path and one from the first SetModifiedFlag; the repeated call
    // added none.
    EXPECT_EQ(nChanges, 2);

    EXPECT_TRUE(document.OnNewDocument());
    EXPECT_EQ(document.GetPathName(), "");
    EXPECT_FALSE(document.IsModified());
}

} // namespace
