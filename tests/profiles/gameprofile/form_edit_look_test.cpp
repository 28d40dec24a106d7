// The editor's page as it opens: every element of the skin, its caption and
// style, the profile radios with their partners, the embedded edits and where
// the window goes.
#include "game_profile_fixture.h"

namespace orvik::test {
namespace {

// One row of expected looks for a skin element. The three colours belong to the normal, hovered
// and pressed states. A label repeats one colour in all of them, so it does not react to the
// mouse, while a profile radio goes from white to black to grey.
struct Look {
  const char* name;
  const char* caption;
  int alignment;
  int size;
  SkinColor normal, over, down;
  // Drives two checks at once: an inactive row must have enabled false and hitFollowsCaption true,
  // an active row the reverse.
  bool inactive;
};

// English texts of the language rows.
constexpr Look kLooks[] = {
    {"Caption Title", "Game profile management", -1, 12, 0x808080, 0x808080, 0x808080, true},
    {"Caption Profile List", "Profile list", -1, 12, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, true},
    {"Caption Profile Item", "Profile item", 0, 9, 0x131BE4, 0x131BE4, 0x131BE4, true},
    {"Caption Profile Name", "Profile name", 0, 9, 0x131BE4, 0x131BE4, 0x131BE4, true},
    {"Caption Hint Profile Name", "Profile name", -1, 12, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, true},
    {"Caption Profile Path", "Path to program", -1, 12, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, true},
    {"Ok", "Confirm", 0, 12, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, false},
    {"Cancel", "Cancel", 0, 12, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, false},
    {"Profile Apply", "Apply", 0, 12, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, false},
    {"Profile1", "PROFILE1", 0, 9, 0xFFFFFF, 0x000000, 0x808080, false},
    {"Profile5", "PROFILE5", 0, 9, 0xFFFFFF, 0x000000, 0x808080, false},
    {"Profile3_1", "Profile3", 0, 9, 0xFFFFFF, 0x000000, 0x808080, false},
};

// The checks run inside Edit because the page exists only while the editor is open. The Profile3_1
// row covers a hidden partner, whose caption is written "Profile3", unlike the capitals of the
// radios.
TEST_F(GameProfileTest, EveryElementHasItsCaptionAndStyle) {
  Edit([&] {
    for (const Look& l : kLooks) {
      SCOPED_TRACE(l.name);
      const TSkinButton& b = Button(l.name);
      EXPECT_EQ(b.caption, l.caption);
      EXPECT_EQ(b.alignment, l.alignment);
      EXPECT_EQ(b.fonts[kFontNormal].size, l.size);
      EXPECT_EQ(b.fonts[kFontNormal].style, kFontBold);
      EXPECT_EQ(b.fonts[kFontNormal].color, l.normal);
      EXPECT_EQ(b.fonts[kFontOver].color, l.over);
      EXPECT_EQ(b.fonts[kFontDown].color, l.down);
      EXPECT_EQ(b.enabled, !l.inactive);
      EXPECT_EQ(b.hitFollowsCaption, l.inactive);  // labels are hit only on their text
    }
    // These four have no row in the table, so their captions and fonts are not compared, only that
    // they can be clicked.
    for (const char* name : {"browser", "Import", "Export", "Exit"})
      EXPECT_TRUE(Button(name).enabled) << name;
    Click("Cancel");
  });
}

TEST_F(GameProfileTest, TheFiveRadiosAreOneGroupDrawingTheirHiddenPartners) {
  model->SelectProfile(3);
  Edit([&] {
    for (int p = 0; p < 5; ++p) {
      const QString radio = QString("Profile%1").arg(p + 1);
      const QString partner = radio + "_1";
      SCOPED_TRACE(radio.toStdString());
      const TSkinButton& r = Button(radio);
      EXPECT_EQ(r.kind, TSkinButtonKind::Check);
      EXPECT_EQ(r.radioGroup, 0);
      EXPECT_EQ(r.checked, p == 3);
      EXPECT_EQ(r.linkedPartner, partner);
      EXPECT_TRUE(r.linkedIsHitArea);  // a click on the "Profile item" cell picks the row
      EXPECT_FALSE(Button(partner).visible);
      EXPECT_EQ(Button(partner).caption, "Profile" + QString::number(p + 1));
    }
    EXPECT_EQ(form->NameEdit()->text(), "PROFILE4");
    Click("Profile2");
    EXPECT_TRUE(Button("Profile2").checked);
    EXPECT_FALSE(Button("Profile4").checked);
    Click("Cancel");
  });
}

TEST_F(GameProfileTest, TheEditsSitInTheirAreasWithTheirLimits) {
  Edit([&] {
    QLineEdit* name = form->NameEdit();
    QLineEdit* path = form->PathEdit();
    EXPECT_EQ(name->objectName(), "TntEditName");
    EXPECT_EQ(path->objectName(), "TntEditExeName");
    EXPECT_EQ(name->maxLength(), 20);
    EXPECT_EQ(path->maxLength(), 520);
    EXPECT_EQ(name->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(path->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_TRUE(name->isVisible());
    EXPECT_TRUE(path->isVisible());
    const SkinRect n = Button(kNameArea).inner;
    const SkinRect p = Button(kPathArea).inner;
    // SkinRect keeps edges while QRect takes a corner and a size, hence the conversion. The edit's
    // whole geometry has to lie inside the area, not just its corner.
    EXPECT_TRUE(QRect(n.left, n.top, n.Width(), n.Height()).contains(name->geometry()));
    EXPECT_TRUE(QRect(p.left, p.top, p.Width(), p.Height()).contains(path->geometry()));
    EXPECT_FALSE(Button(kNameArea).enabled);  // the page no longer reacts under the edits
    // Type inserts the text as a user would, so the edit's own limit applies: of 30 characters 20
    // stay.
    Type(name, QString(30, 'x'));
    EXPECT_EQ(name->text().size(), 20);
    Click("Cancel");
  });
  // Closed: the edits are hidden with the page gone.
  EXPECT_FALSE(form->NameEdit()->isVisible());
  // With Page() null, Button, Click and Caption must not be used after Edit returns, because they
  // dereference it. Anything needed later is copied out beforehand.
  EXPECT_EQ(form->Page(), nullptr);
}

// Bounds give only the position: 1000 x 700 is passed, yet the window stays at 640 x 420.
TEST_F(GameProfileTest, TheWindowGoesToItsBoundsOrCentresOnTheMainWindow) {
  QRect placed;
  Edit(
      [&] {
        // Taken while the window is shown, before Cancel closes it.
        placed = form->geometry();
        Click("Cancel");
      },
      QRect(300, 200, 1000, 700));
  EXPECT_EQ(placed.topLeft(), QPoint(300, 200));
  EXPECT_EQ(placed.size(), QSize(640, 420));
  // No bounds: centred on the main window (100, 100, 800 x 600).
  Edit(
      [&] {
        placed = form->geometry();
        Click("Cancel");
      },
      QRect());
  // Half of the spare room goes on each side: 100 + 160 / 2 = 180 across and 100 + 180 / 2 = 190
  // down.
  EXPECT_EQ(placed.topLeft(), QPoint(100 + (800 - 640) / 2, 100 + (600 - 420) / 2));
}

}  // namespace
}  // namespace orvik::test
