/*
 * Checks the colour mathematics: the CIEDE2000 difference against published pairs, the way from
 * sRGB to Lab against reference values, the transfer curve in both directions, and the simulation
 * of colour vision deficiencies. The vision tests build on the difference, judging whether two
 * colours can still be told apart by how far their distance shrinks after simulation. A fault in
 * the difference or in the Lab conversion can therefore show up as a failure there as well.
 */
#include <gtest/gtest.h>

#include "engine/graphics/ColourDifference.h"
#include "engine/graphics/ColourVision.h"

using namespace eng;

namespace {

// Two Lab colours and the CIEDE2000 difference expected between them, given to four decimals.
struct LabPair {
  Lab first, second;
  double difference;
};

// The test pairs published with the formula by Sharma, Wu and Dalal (2005). Pairs 7 to 16
// sit where the hue's mean and difference wrap round; the last ones are real samples.
const LabPair SHARMA_PAIRS[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

}  // namespace

TEST(ColourDifference, MatchesThePublishedCiede2000Pairs) {
  // Counts from 1, so a failure message names the pair by the numbering used in the comment on the
  // table.
  int pair = 1;
  for (const LabPair& p : SHARMA_PAIRS) {
    // The tolerance is half a unit of the fourth decimal, the last one in the table. It has to
    // stay this tight: pairs 10 and 11 differ by only 0.0001 in one input, yet their results are
    // 7.1792 and 7.2195.
    EXPECT_NEAR(ColourDifference::Ciede2000(p.first, p.second), p.difference, 5e-5) << "pair " << pair;
    // The difference must not depend on the order of its arguments, which a wrong sign or wrap of
    // the hue would break.
    EXPECT_NEAR(ColourDifference::Ciede2000(p.second, p.first), p.difference, 5e-5) << "pair " << pair << " swapped";
    ++pair;
  }
}

TEST(ColourDifference, SrgbToLabMatchesReferenceValues) {
  // Each primary isolates the contribution of one channel, while white, grey and black must come
  // out with a and b at zero.
  struct Case {
    Color srgb;
    Lab lab;
  };
  // D65 CIELAB of the sRGB primaries, white and a mid grey (sRGB 119 is L* 50.0).
  const Case cases[] = {
      {{1, 1, 1}, {100, 0, 0}},
      {{1, 0, 0}, {53.2408, 80.0925, 67.2032}},
      {{0, 1, 0}, {87.7347, -86.1827, 83.1793}},
      {{0, 0, 1}, {32.2970, 79.1875, -107.8602}},
      {{119 / 255.0f, 119 / 255.0f, 119 / 255.0f}, {50.0, 0, 0}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Lab lab = ColourDifference::ToLab(c.srgb);
    // The inputs go into the message because the cases have no names of their own.
    EXPECT_NEAR(lab.L, c.lab.L, 0.05) << c.srgb.r << " " << c.srgb.g << " " << c.srgb.b;
    EXPECT_NEAR(lab.a, c.lab.a, 0.05) << c.srgb.r << " " << c.srgb.g << " " << c.srgb.b;
    EXPECT_NEAR(lab.b, c.lab.b, 0.05) << c.srgb.r << " " << c.srgb.g << " " << c.srgb.b;
  }
}

TEST(ColourDifference, TransferCurveRoundTripsAndClampsOutOfRangeLight) {
  // The values cover both pieces of the sRGB curve: 0.002 lies on the straight piece near black,
  // 0.04045 is where the pieces meet, and the larger ones lie on the power curve.
  for (double v : {0.0, 0.002, 0.04045, 0.2, 0.5, 1.0})
    EXPECT_NEAR(ColourDifference::ToEncoded(ColourDifference::ToLinear(v)), v, 1e-6) << v;  // the two pieces of the curve meet only to 1e-7
  // The input is linear light. Below 0 and above 1 it is cut to the range, while 0.5 passes
  // through the curve: 1.055 * 0.5^(1/2.4) - 0.055 is about 0.7354.
  const Color clamped = ColourDifference::Encoded({-0.2, 1.4, 0.5});
  EXPECT_FLOAT_EQ(clamped.r, 0);
  EXPECT_FLOAT_EQ(clamped.g, 1);
  EXPECT_NEAR(clamped.b, 0.7354, 1e-3);
}

TEST(ColourVision, GreysLookTheSameToEveryone) {
  for (Vision vision : ColourVision::ALL)
    for (float v : {0.0f, 0.3f, 1.0f}) {
      // A grey has to stay the same grey for each kind of vision. The alpha of 0.5 has an exact
      // float value and must pass through unchanged, so it is compared without tolerance.
      const Color seen = ColourVision::Simulate(Color(v, v, v, 0.5f), vision);
      EXPECT_NEAR(seen.r, v, 1e-4) << ColourVision::Name(vision);
      EXPECT_NEAR(seen.g, v, 1e-4) << ColourVision::Name(vision);
      EXPECT_NEAR(seen.b, v, 1e-4) << ColourVision::Name(vision);
      EXPECT_EQ(seen.a, 0.5f);
    }
}

TEST(ColourVision, EachDeficiencyLosesItsOwnConfusionPairs) {
  // Red against green is lost without either red or green cones and kept without blue
  // ones; blue against green the other way round.
  const Color red(0.8f, 0.25f, 0.1f), green(0.45f, 0.5f, 0.1f);
  // This pair stands for blue against green in the table below.
  const Color blue(0.25f, 0.55f, 0.75f), teal(0.2f, 0.6f, 0.5f);
  struct Case {
    Vision vision;
    bool redGreenLost, blueGreenLost;
  };
  const Case cases[] = {{Vision::Normal, false, false},
                        {Vision::Protanopia, true, false},
                        {Vision::Deuteranopia, true, false},
                        {Vision::Tritanopia, false, true}};
  // The baseline is measured on the unsimulated colours. The Normal row thus also checks that
  // simulating normal vision does not bring the colours closer together by half or more.
  const double normalRedGreen = ColourDifference::Between(red, green);
  const double normalBlueTeal = ColourDifference::Between(blue, teal);
  for (const Case& c : cases) {
    auto seen = [&](const Color& colour) { return ColourVision::Simulate(colour, c.vision); };
    const double redGreen = ColourDifference::Between(seen(red), seen(green));
    const double blueTeal = ColourDifference::Between(seen(blue), seen(teal));
    // A pair counts as lost when less than half of its normal difference remains. Comparing the
    // two booleans tests both directions: a deficiency must lose its own pair and must keep the
    // other one.
    EXPECT_EQ(redGreen < normalRedGreen / 2, c.redGreenLost) << ColourVision::Name(c.vision) << " " << redGreen;
    EXPECT_EQ(blueTeal < normalBlueTeal / 2, c.blueGreenLost) << ColourVision::Name(c.vision) << " " << blueTeal;
  }
}

TEST(ColourVision, NamesReadBack) {
  for (Vision vision : ColourVision::ALL) {
    Vision read = Vision::Normal;
    // Asserting the result matters most for Normal, because read already holds that value and the
    // comparison below would pass even if nothing had been written.
    ASSERT_TRUE(ColourVision::FromName(ColourVision::Name(vision), read));
    EXPECT_EQ(read, vision);
  }
  Vision untouched = Vision::Tritanopia;
  // The trailing space makes the name unknown: names are not trimmed, and a failed lookup must
  // leave the output as it was.
  EXPECT_FALSE(ColourVision::FromName("Deuteranopia ", untouched));
  EXPECT_EQ(untouched, Vision::Tritanopia);
}
