// Every caption of every page and dialog fits its control in every language:
// the program runs on the simulated mouse, each language is picked as the
// user picks it (the language menu), and each window is opened the way the
// program opens it. A caption that needs more room than its rectangle gives
// is cut off with "..." on screen; this lists every such caption.
#include <QFontMetrics>
#include <QRegularExpression>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "macros/keysetting/core/function_lists.h"
#include "macros/manager/macro_manager.h"
#include "models/q48317/q48317_page_tables.h"
#include "support/skin_click.h"
#include "text/core/current_language.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"
#include "ui/main/every_window_fixture.h"

namespace orvik::test {
namespace {

// The key-setting dialog's tab buttons, tab by tab.
constexpr std::array<const char*, KEY_TAB_COUNT> kKeyTabButtons = {"Page3", "Page4", "Page5", "Page6",
                                                                   "Page7", "Page8", "Page9"};

// Known English offenders: English wording is corrected in its own table, so
// this list names what still needs shorter English. It must match exactly, so
// a fixed row drops out of it here too.
const std::set<std::string> kEnglishOffenders = {};

class LanguageLayoutTest : public EveryWindowFixture {
 protected:
  // The captions of one page that do not fit, as "where/button: ...".
  void CheckPage(const QString& where, const TSkin* page) {
    if (!page) {
      offenders_.push_back(where.toStdString() + ": page not built");
      return;
    }
    for (const std::unique_ptr<TSkinButton>& b : page->Buttons()) {
      // Nothing shows for a blank caption, a hidden button or a rectangle
      // that a skin shrinks to a pixel to keep a button out of sight.
      if (b->caption.trimmed().isEmpty() || (!b->visible && !b->paintWhenHidden)) continue;
      if (b->inner.Width() <= 1 || b->inner.Height() <= 1) continue;
      const QString name = where + "/" + b->name;
      if (QRegularExpression(R"(^\[(\d+|\?\?\?)\]$)").match(b->caption).hasMatch()) {
        offenders_.push_back(name.toStdString() + ": row missing " + b->caption.toStdString());
        continue;
      }
      CheckCaption(name, *page, *b);
    }
  }

  void CheckCaption(const QString& name, const TSkin& page, const TSkinButton& b) {
    const QRect area = CaptionTextArea(b.inner, b.alignment);
    for (int state = kFontNormal; state <= kFontDisabled; ++state) {
      const QFontMetrics fm(page.CaptionFontOf(b, state));
      QSize need;
      if (b.wordWrap) {
        need = fm.boundingRect(area, Qt::AlignVCenter | Qt::TextWordWrap, b.caption).size();
      } else {
        QString line = b.caption;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        need = QSize(fm.horizontalAdvance(line), fm.height());
      }
      // Wrapped lines are centred; the outer ones may lose the blank below
      // the descenders, not a line.
      if (need.width() <= area.width() && (!b.wordWrap || need.height() <= area.height() + fm.descent()))
        continue;
      offenders_.push_back(QString("%1: \"%2\" needs %3x%4, has %5x%6 (%7)")
                               .arg(name, b.caption)
                               .arg(need.width())
                               .arg(need.height())
                               .arg(area.width())
                               .arg(area.height())
                               .arg(page.CaptionFontOf(b, state).family())
                               .toStdString());
      return;  // one line per caption is enough
    }
  }

  void CheckMainWindowAndPages() {
    // The status line with the longest thing a write says, and every profile
    // button with its mark of unapplied edits.
    form->MainPage()->SetCaption("Help Display", GetQTextWith(ROW_WRITTEN, {form->Edits().ProfileLabel(0)}) +
                                                     "  " + GetQTextWith(ROW_RATE_SETTLING, {"15"}));
    CheckPage("main", form->MainPage());
    ForEachMousePage([this](const QString& where, TSkin* page) { CheckPage(where, page); });
    // The macro page's insert pages, which show over it when used.
    if (TMacroManager* macros = form->Windows().MacroManager()) {
      CheckPage("macro-insert", macros->Insert().Page());
      CheckPage("macro-insert-delay", macros->Insert().DelayPage());
    } else {
      offenders_.push_back("macro: manager not built");
    }
    form->ShowMainPage(Q48317_PAGE_MAIN);
  }

  void CheckKeySettingDialog() {
    InKeySettingDialog([this](TFormSetup& dialog) {
      CheckPage("keysetting", dialog.Page());
      // Every tab as the user opens it, with its longest hint showing.
      for (int t = 0; t < KEY_TAB_COUNT; ++t) {
        ClickElement(*dialog.Page(), kKeyTabButtons[static_cast<std::size_t>(t)]);
        TSkin* tab = dialog.TabPage(t);
        const std::vector<int> hints =
            t == KEY_TAB_KEYS     ? std::vector<int>{ROW_MOUSE_CANNOT_SEND_KEY, ROW_ADD_KEY_TO_MODIFIERS}
            : t == KEY_TAB_REPEAT ? std::vector<int>{ROW_PRESS_KEY_TO_REPEAT, ROW_MOUSE_CANNOT_SEND_KEY}
                                  : std::vector<int>{};
        CheckPage(QString("keysetting-tab%1").arg(t), tab);
        for (int row : hints) {
          if (!tab) break;
          tab->SetCaption("Key Hint", GetQText(row));
          CheckPage(QString("keysetting-tab%1(hint %2)").arg(t).arg(row), tab);
        }
      }
    });
  }

  void CheckMessageBoxes() {
    // The longest question the program asks, in both box skins.
    for (const char* skin : {"skin_message.ini", "skin_message_hint.ini"})
      InMessageBox([this, skin] { hint->Show(skin, GetQText(219), GetQText(136), GetQText(139)); },
                   [this, skin] { CheckPage(QString("message(%1)").arg(skin), hint->Page()); });
    // The question when the window closes with edits, with its three answers.
    const QString all = QStringList{"Profile1", "Profile2", "Profile3"}.join(", ");
    InMessageBox(
        [this, all] {
          hint->Show("skin_message_choice.ini", GetQTextWith(ROW_UNAPPLIED_MESSAGE, {all}),
                     GetQText(ROW_UNAPPLIED_TITLE), GetQText(ROW_UNAPPLIED_QUESTION),
                     {GetQText(81), GetQText(ROW_DISCARD), GetQText(ROW_KEEP_EDITING)});
        },
        [this] { CheckPage("message(skin_message_choice.ini)", hint->Page()); });
  }

  void CheckGameProfileEditor() {
    InGameProfileEditor([this](TFormEdit& dialog) { CheckPage("gameprofiles", dialog.Page()); });
  }

  void CheckUpdateWindow() {
    InUpdateWindow([this](TFormUpdate& update) {
      CheckPage("update-online", update.OnlinePage());
      CheckPage("update-local", update.LocalPage());
    });
  }

  // Everything the user can open, in the language picked last.
  std::vector<std::string> CheckEverything() {
    offenders_.clear();
    CheckMainWindowAndPages();
    CheckKeySettingDialog();
    CheckMessageBoxes();
    CheckGameProfileEditor();
    CheckUpdateWindow();
    return offenders_;
  }
};

TEST_F(LanguageLayoutTest, EveryCaptionFitsItsControlInEveryLanguage) {
  ASSERT_TRUE(Start());
  Plug();
  MakeGameProfileEditor();
  for (int k = 0; k < PROFILE_COUNT; ++k) Mouse()->Profile(k).Settings.ReportRate = RATE_500;  // all marked
  form->RefreshEditMarks();
  ForEachLanguage([this](const OfferedLanguage& offered, const std::string& name) {
    const LanguageState& language = CurrentLanguage();
    ASSERT_EQ(language.CurrentTable(), offered.table);
    // Measured in the language's own font, not a stand-in: the table names
    // fonts that scripts/deps installs.
    const std::string_view font = language.FormFont();
    EXPECT_TRUE(font == TableRow(offered.table, ROW_PREFERRED_FONT) ||
                font == TableRow(offered.table, ROW_FALLBACK_FONT))
        << name << " is drawn in " << font << "; install fonts-noto-core and fonts-noto-cjk";

    const std::vector<std::string> offenders = CheckEverything();
    if (offered.table == TableId::Eng) {
      EXPECT_EQ(std::set<std::string>(offenders.begin(), offenders.end()), kEnglishOffenders)
          << "English captions that do not fit:" << Listed(offenders);
    } else {
      EXPECT_TRUE(offenders.empty()) << name << ": captions that do not fit:" << Listed(offenders);
    }
  });
}

// Demo mode without a mouse: the version captions name the virtual device,
// and the header's and the footer's both show it whole in every language.
TEST_F(LanguageLayoutTest, DemoModeVersionCaptionsFitInEveryLanguage) {
  StartOptions options;
  options.demo = true;
  ASSERT_TRUE(Start(options));
  ForEachLanguage([this](const OfferedLanguage&, const std::string&) {
    const TSkinButton* header = form->MainPage()->FindButton("SW/FW Version");
    const TSkinButton* footer = form->MainPage()->FindButton("HW Version");
    ASSERT_TRUE(header && footer);
    EXPECT_TRUE(header->caption.startsWith("DEMO-SW: ")) << header->caption.toStdString();
    EXPECT_TRUE(header->caption.endsWith("FW: (Virtual Device)")) << header->caption.toStdString();
    EXPECT_EQ(footer->caption, "FW: (Virtual Device)");
    offenders_.clear();
    CheckPage("main", form->MainPage());
    EXPECT_TRUE(offenders_.empty()) << "captions that do not fit:" << Listed(offenders_);
  });
}

}  // namespace
}  // namespace orvik::test
