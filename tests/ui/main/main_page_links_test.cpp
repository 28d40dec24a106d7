// Where the main page's "Help" and "Web" and the help page's web buttons
// lead, from the [Web] settings the user writes into config_main.ini.
#include <QFileInfo>
#include <fstream>

#include "models/q48317/q48317_page_tables.h"
#include "ui/main/shell_fixture.h"

namespace orvik::test {
namespace {

class MainPageLinksTest : public ShellFixture {
 protected:
  void WriteWebSettings(const std::string& lines) {
    std::ofstream(config.path() / "config_main.ini") << "[Web]\n" << lines;
  }
  std::vector<std::u16string> Opened() const {
    std::vector<std::u16string> out;
    for (const auto& a : shell.actions)
      if (a.What == RecordingShellActions::Action::Kind::Open) out.push_back(a.Text);
    return out;
  }
};

TEST_F(MainPageLinksTest, HelpOpensTheInstalledUserGuideByDefault) {
  ASSERT_TRUE(Start());
  Plug();
  EXPECT_TRUE(Enabled("Help"));
  EXPECT_FALSE(Enabled("Web")) << "no address: shown disabled";
  Page().FireEvent("Help");
  const auto opened = Opened();
  ASSERT_EQ(opened.size(), 1u);
  const QFileInfo guide(QString::fromStdU16String(opened[0]));
  EXPECT_TRUE(guide.isAbsolute());
  EXPECT_TRUE(guide.isFile()) << guide.filePath().toStdString();
  EXPECT_EQ(guide.fileName(), "index.html");
}

TEST_F(MainPageLinksTest, WebSettingsReachTheMainPageAndTheHelpPage) {
  WriteWebSettings(
      "Help=https://help.example.org/\nSite=https://example.org/\nFacebook=https://fb.example.org/x\n"
      "Twitter=file:///bin/sh\n");
  ASSERT_TRUE(Start());
  Plug();
  Page().FireEvent("Help");
  Page().FireEvent("Web");
  form->ShowMainPage(Q48317_PAGE_HELP);
  TSkin& help = ModelPage(Q48317_PAGE_HELP);
  struct Case {
    const char* button;
    bool enabled;
  };
  // "WEB Home" falls back to Site; a non-web address counts as none.
  const Case cases[] = {{"WEB Home", true}, {"WEB Update", false},  {"WEB FB", true},
                        {"WEB IG", false},  {"WEB TWITTER", false}, {"WEB YOUTUBE", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(help.IsEnabled(c.button), c.enabled) << c.button;
    help.FireEvent(c.button);
  }
  EXPECT_EQ(Opened(), (std::vector<std::u16string>{u"https://help.example.org/", u"https://example.org/",
                                                   u"https://example.org/", u"https://fb.example.org/x"}));
}

}  // namespace
}  // namespace orvik::test
