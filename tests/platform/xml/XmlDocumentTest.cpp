/*
 * Parses short XML literals and checks what the resulting nodes answer. parse returns a document
 * whether or not it succeeded: ok() tells which, error() gives the reason, and root() leads into
 * the tree or is an invalid node after a failure. A missing child or attribute is no error either;
 * it gives an invalid node or the caller's default, so lookups can be chained without a test at
 * each step. The later tests cover input that is too large, malformed or full of entity
 * declarations.
 */
#include "platform/xml/XmlDocument.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {
std::vector<std::string> keysOf(const std::vector<XmlNode>& nodes) {
    std::vector<std::string> out;
    // The question mark keeps a place in the list for a node without a key, so that its position
    // can be checked too.
    for (auto& n : nodes) out.push_back(n.attribute("key", "?"));
    return out;
}
} // namespace

TEST(XmlDocument, ChildrenByNameAreDirectOnesInDocumentOrder) {
    auto doc = XmlDocument::parse(R"(<?xml version="1.0"?>
<!-- header comment -->
<lang>
  <item key="b">1</item>
  <other key="x"/>
  <!-- between -->
  <item key="a">2</item>
  <group><item key="nested"/></group>
  <Item key="case"/>
  <item>no key</item>
  <item key="b">3</item>
</lang>)");
    ASSERT_TRUE(doc.ok()) << doc.error();
    XmlNode root = doc.root();
    EXPECT_EQ(root.name(), "lang");
    // Same names all stay, even with equal keys. The nested item is left out as it is no direct
    // child, and Item because case matters.
    EXPECT_EQ(keysOf(root.children("item")), (std::vector<std::string>{"b", "a", "?", "b"}));

    std::vector<std::string> names;
    for (auto& c : root.children()) names.push_back(c.name());
    EXPECT_EQ(names, (std::vector<std::string>{"item", "other", "item", "group", "Item", "item", "item"}));

    EXPECT_EQ(root.child("group").child("item").attribute("key"), "nested");
    EXPECT_FALSE(root.child("missing").valid());
    // An invalid node can be asked further and answers with nothing.
    EXPECT_TRUE(root.child("missing").children().empty());
}

TEST(XmlDocument, AttributesWithDefaultsAndNumbers) {
    auto doc = XmlDocument::parse(R"(<interstitials frequent="3" empty="" spaced=" 7 " neg="-2" plus="+4" junk="3x"
        real="2.5" exp="1e3" big="99999999999" nan="nan" inf="inf" word="abc" amp="a&amp;b&#x41;"/>)");
    ASSERT_TRUE(doc.ok()) << doc.error();
    XmlNode n = doc.root();

    EXPECT_TRUE(n.hasAttribute("empty"));
    EXPECT_FALSE(n.hasAttribute("missing"));
    // Present but empty is not missing: the default is for absent attributes.
    EXPECT_EQ(n.attribute("empty", "dflt"), "");
    EXPECT_EQ(n.attribute("missing", "dflt"), "dflt");
    EXPECT_EQ(n.attribute("missing"), "");
    EXPECT_EQ(n.attribute("amp"), "a&bA");

    struct Case { const char* name; int asInt; double asDouble; };
    // A result of -99 means the value was refused and the fallback used. Outer spaces and a plus
    // sign pass, but the whole value has to be a number: 3x does not give 3, nor 2.5 an integer 2.
    // 99999999999 is past the 2147483647 of a 32-bit int and falls back instead of wrapping, while
    // a double holds it.
    const Case cases[] = {
        {"frequent", 3, 3.0},   {"spaced", 7, 7.0},      {"neg", -2, -2.0},  {"plus", 4, 4.0},
        {"junk", -99, -99.0},   {"empty", -99, -99.0},   {"real", -99, 2.5}, {"exp", -99, 1000.0},
        {"big", -99, 99999999999.0}, {"nan", -99, -99.0}, {"inf", -99, -99.0}, {"word", -99, -99.0},
        {"missing", -99, -99.0},
    };
    for (auto& c : cases) {
        EXPECT_EQ(n.attributeInt(c.name, -99), c.asInt) << c.name;
        EXPECT_DOUBLE_EQ(n.attributeDouble(c.name, -99.0), c.asDouble) << c.name;
    }
}

TEST(XmlDocument, OwnTextJoinsTextAndCdataOnly) {
    auto doc = XmlDocument::parse(
        "<lang>"
        "<item key='a'>Hello &amp; <![CDATA[<br>&lt;]]> world<!-- skipped --><b>bold</b>!</item>"
        "<item key='b'><![CDATA[one]]><![CDATA[two]]></item>"
        "<item key='c'/>"
        "</lang>");
    ASSERT_TRUE(doc.ok()) << doc.error();
    // In the first item the pieces on either side of the comment and the b element join without a
    // gap; the word inside b belongs to b and is not counted.
    auto items = doc.root().children("item");
    ASSERT_EQ(items.size(), 3u);
    // Markup and entities inside CDATA stay as written; outside, entities are decoded.
    EXPECT_EQ(items[0].text(), "Hello & <br>&lt; world!");
    EXPECT_EQ(items[1].text(), "onetwo");
    EXPECT_EQ(items[2].text(), "");
    EXPECT_EQ(XmlNode().text(), "");
}

TEST(XmlDocument, NodesKeepTheirDocumentAlive) {
    XmlNode item;
    {
        auto doc = XmlDocument::parse("<games><interstitials><game idGame='pebbleRun'/></interstitials></games>");
        ASSERT_TRUE(doc.ok());
        // The document object dies at the end of this block, so the node must itself hold on to
        // what its name and attributes need.
        item = doc.root().child("interstitials").children("game").at(0);
    }
    EXPECT_EQ(item.name(), "game");
    EXPECT_EQ(item.attribute("idGame"), "pebbleRun");
}

TEST(XmlDocument, DoctypeEntitiesAreNeverExpanded) {
    // Each level refers ten times to the one before, so lol9 spelled out would be 10^9 copies of
    // lol, three billion characters. The xxe entity points at a local file, whose content must not
    // turn up either.
    std::string laughs = R"(<?xml version="1.0"?>
<!DOCTYPE lolz [
 <!ENTITY lol "lol">
 <!ENTITY lol1 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
 <!ENTITY lol2 "&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;">
 <!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">
 <!ENTITY lol4 "&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;">
 <!ENTITY lol5 "&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;">
 <!ENTITY lol6 "&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;">
 <!ENTITY lol7 "&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;">
 <!ENTITY lol8 "&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;">
 <!ENTITY lol9 "&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;">
 <!ENTITY xxe SYSTEM "file:///etc/passwd">
]>
<lolz a="&lol9;"><item>&lol9;</item><item>&xxe;</item></lolz>)";
    auto doc = XmlDocument::parse(laughs);
    ASSERT_TRUE(doc.ok()) << doc.error();
    XmlNode root = doc.root();
    EXPECT_EQ(root.name(), "lolz");
    // Unknown entity references stay as written; nothing is read from outside.
    EXPECT_EQ(root.attribute("a"), "&lol9;");
    auto items = root.children("item");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text(), "&lol9;");
    EXPECT_EQ(items[1].text(), "&xxe;");
    // The DOCTYPE is not part of the tree.
    EXPECT_EQ(root.children().size(), 2u);
}

TEST(XmlDocument, SizeCapIsCheckedBeforeParsing) {
    std::string text = "<a>" + std::string(100, 'x') + "</a>"; // 107 bytes
    // The limit is inclusive: 107 bytes pass a cap of 107 and fail one of 106.
    EXPECT_TRUE(XmlDocument::parse(text, text.size()).ok());

    auto over = XmlDocument::parse(text, text.size() - 1);
    EXPECT_FALSE(over.ok());
    EXPECT_FALSE(over.root().valid());
    EXPECT_NE(over.error().find("107 bytes"), std::string::npos) << over.error();
    EXPECT_NE(over.error().find("limit of 106"), std::string::npos) << over.error();

    // The text alone fills the default cap, and the 7 bytes of tags push it over.
    std::string huge = "<a>" + std::string(XmlDocument::DEFAULT_MAX_BYTES, 'x') + "</a>";
    EXPECT_FALSE(XmlDocument::parse(huge).ok());
}

TEST(XmlDocument, MalformedInputFailsWithOffsetAndReason) {
    struct Case { const char* text; const char* fragment; };
    const Case cases[] = {
        {"", "at byte 0"},
        {"   ", "No document element"},
        {"not xml at all", "No document element"},
        {"<a>", "Start-end tags mismatch"},
        {"<a></b>", "at byte 5"},
        {"<a x=1/>", "attribute"},
        {"<a><![CDATA[open</a>", "at byte"},
    };
    for (auto& c : cases) {
        auto doc = XmlDocument::parse(c.text);
        EXPECT_FALSE(doc.ok()) << c.text;
        EXPECT_FALSE(doc.root().valid()) << c.text;
        // rfind with position 0 can match just at the start, so this checks the prefix of the
        // message.
        EXPECT_EQ(doc.error().rfind("XML parse error at byte ", 0), 0u) << doc.error();
        EXPECT_NE(doc.error().find(c.fragment), std::string::npos) << c.text << " -> " << doc.error();
    }
}
