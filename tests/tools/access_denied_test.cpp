// "list" on the real hidraw bus whose open step fails with EACCES for the
// mouse's node (tests run as root, so file modes would not refuse anything):
// it names the node and gives the same reason, with the fix, as the tray.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "commands.h"
#include "platform/linux/access_denied_notice.h"
#include "platform/linux/hidraw_bus.h"
#include "support/fake_hidraw_system.h"

namespace orvik::test {
namespace {

HidrawNodeInfo Node(int number, std::uint16_t vendor, std::uint16_t product) {
  std::ifstream in(
      std::string(ORVIK_SOURCE_DIR) + "/tests/platform/linux/hidraw/data/vendor-report5-like-q48317.bin",
      std::ios::binary);
  HidrawNodeInfo info;
  info.devNode = "/dev/hidraw" + std::to_string(number);
  info.busLocation = "/sys/devices/usb1/1-" + std::to_string(number);
  info.sysPath = info.busLocation + "/hidraw" + std::to_string(number);
  info.attributes = {vendor, product, 0x0102};
  info.productName = u"Gaming Mouse";
  info.reportDescriptor.assign(std::istreambuf_iterator<char>(in), {});
  return info;
}

// Runs "list" in this process over a fake system; its standard output.
std::string List(std::vector<HidrawNodeInfo> nodes, std::map<std::string, int> openErrors, bool json) {
  ctl::Context context;
  context.options.json = json;
  // RunList writes to a FILE, so a temporary one collects the output; it disappears when closed.
  std::FILE* out = std::tmpfile();
  context.out = out;
  // Each call builds a new fake from copies of the nodes and errors. The lambda holds references
  // to this function's parameters, so it must not be used after List returns.
  context.openHidraw = [&] {
    auto fake = std::make_unique<FakeHidrawSystem>();
    fake->nodes = nodes;
    fake->openErrors = openErrors;
    return std::make_unique<HidrawBus>(std::move(fake));
  };
  EXPECT_EQ(ctl::RunList(context), ctl::EXIT_OK);
  std::string text;
  // The stream was just written; it must be repositioned before it can be read, and reading has to
  // begin at the start.
  std::rewind(out);
  // c is an int so that EOF stays distinct from a byte of 0xFF.
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(out);
  return text;
}

TEST(OrvikctlAccessDenied, ListGivesTheTraysReasonForTheRefusedMouse) {
  // The expected text comes from DescribeAccessDenied itself, so its wording can change without
  // breaking the test. The node, ids and name must match what Node(2, ...) produces.
  const std::string reason =
      DescribeAccessDenied({{"/dev/hidraw2", {0x12C9, 0x1225, 0x0102}, u"Gaming Mouse"}})
          .tooltip.toStdString();
  ASSERT_FALSE(reason.empty());
  // Both nodes are refused, but only the first has the mouse's ids. The other gets the plain "no
  // permission to open" line.
  const std::map<std::string, int> errors = {{"/dev/hidraw2", EACCES}, {"/dev/hidraw7", EACCES}};
  const std::vector<HidrawNodeInfo> nodes = {Node(2, 0x12C9, 0x1225), Node(7, 0x046D, 0xC31C)};

  const std::string text = List(nodes, errors, false);
  EXPECT_NE(text.find("/dev/hidraw2  12C9:1225  Gaming Mouse\n    Q48317: access denied\n" + reason + "\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("70-orvik-mouse.rules"), std::string::npos);
  EXPECT_NE(text.find("/dev/hidraw7: no permission to open\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("No HID devices"), std::string::npos) << "refused nodes are not nothing";

  const QJsonObject json =
      QJsonDocument::fromJson(QByteArray::fromStdString(List(nodes, errors, true))).object();
  // The array holds both refused nodes, although the reason speaks of the mouse alone.
  EXPECT_EQ(json.value("access_denied").toArray().size(), 2);
  EXPECT_EQ(json.value("access_denied_reason").toString().toStdString(), reason);
}

TEST(OrvikctlAccessDenied, NoReasonWhenTheMouseOpens) {
  const std::vector<HidrawNodeInfo> nodes = {Node(2, 0x12C9, 0x1225)};
  const std::string text = List(nodes, {}, false);
  EXPECT_NE(text.find("Q48317: accepted"), std::string::npos) << text;
  EXPECT_EQ(text.find("denied"), std::string::npos) << text;
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(List(nodes, {}, true))).object();
  // isNull() is false for a key that is absent, so this also demands that the key is written, with
  // null as its value.
  EXPECT_TRUE(json.value("access_denied_reason").isNull());
}

}  // namespace
}  // namespace orvik::test
