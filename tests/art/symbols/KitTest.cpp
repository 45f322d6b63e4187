#include "art/symbols/Kit.hpp"

#include <gtest/gtest.h>

TEST(ArtKit, TokensAreFilledLeftToRightWithoutReadingAcrossTwoOfThem) {
    // "@HE@H@WI@" holds "@H@" across its two tokens; it must not be taken for one.
    const std::string text = art::kit::svg("frame_corners", {{"W", "620"}, {"H", "600"}, {"WL", "568"}, {"WI", "604"},
                                                             {"WE", "616"}, {"HL", "548"}, {"HI", "584"}, {"HE", "596"}});
    EXPECT_EQ(text.find('@'), std::string::npos);
    EXPECT_NE(text.find("M568 596H604A12 12 0 0 0 616 584V548"), std::string::npos);
    // An unknown token stays as it is, and so does a lone "@".
    EXPECT_NE(art::kit::svg("frame_corners", {}).find("@WL@ @HE@"), std::string::npos);
}
