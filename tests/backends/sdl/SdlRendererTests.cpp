// The renderer drawing into a plain surface with SDL's software renderer: no window needed.
#include "backends/sdl/SdlRenderer.h"

#include <SDL2/SDL_image.h>

#include <filesystem>

#include "SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

// The software renderer writes straight into the surface's memory, so a test can read back what
// was drawn without a window. The surface is declared before the SDL renderer because the latter
// is created from it.
class SdlRendererTest : public SceneTest {
 protected:
  SdlRendererTest()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32)),
        sdlRenderer_(SDL_CreateSoftwareRenderer(surface_)) {}
  // Textures belong to the SDL renderer, and that draws into the surface, so they are released in
  // the reverse order of their making. The explicit reset is needed because members are destroyed
  // only after this body has run.
  ~SdlRendererTest() override {
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_FreeSurface(surface_);
  }
  // The check for a failed renderer sits here because ASSERT macros return from the function,
  // which a constructor does not allow.
  void SetUp() override {
    ASSERT_NE(sdlRenderer_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<sdl::SdlRenderer>(sdlRenderer_);
  }
  // x, y from the top-left.
  SDL_Color Pixel(int x, int y) const {
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on every machine. Rows are
    // pitch bytes apart, which need not be width * 4.
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // The label is 180x40 in the middle of the 200x200 surface, so it covers x from 10 to 190 and y
  // from 80 to 120. Colour is left to the caller.
  Text* MakeLabel(const std::string& content) {
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>()->Refresh();
    GameObject* go = GameObject::Create("label", &canvas->transform());
    RectTransform::Of(*go).setSizeDelta(Vector2(180, 40));
    auto* text = go->AddComponent<Text>();
    text->setText(content);
    text->setFontSize(24);
    return text;
  }

  SDL_Surface* surface_;
  SDL_Renderer* sdlRenderer_;
  std::unique_ptr<sdl::SdlRenderer> renderer_;
};

// Colours may be off by 2 of 255 per channel, which leaves room for rounding in conversion and
// blending: 0.1 * 255 is 25.5 and could go either way. Alpha is not compared.
bool Close(SDL_Color a, const Color& b) {
  const SDL_Color c = sdl::ToSdlColor(b);
  return std::abs(a.r - c.r) <= 2 && std::abs(a.g - c.g) <= 2 && std::abs(a.b - c.b) <= 2;
}

}  // namespace

TEST_F(SdlRendererTest, ClearsToTheFirstCameraColourAndDrawsTheWorldUnderTheInterface) {
  Camera* camera = MakeCamera();
  camera->setBackgroundColor(Color(0.1f, 0.2f, 0.3f, 1));
  // The second camera has the greater depth and so comes later. Its white background must not wipe
  // the first one's colour, which the pixel near the corner checks.
  Camera* later = MakeCamera();
  later->setDepth(1);
  later->setBackgroundColor(Color(1, 1, 1, 1));
  const Color plate(0.9f, 0.5f, 0.2f, 1);
  MakeDisc({0, 0, 0}, plate, 2);

  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>()->Refresh();
  GameObject* badge = GameObject::Create("badge", &canvas->transform());
  RectTransform& rect = RectTransform::Of(*badge);
  rect.setSizeDelta(Vector2(20, 20));
  rect.setAnchoredPosition(Vector2(30, 0));  // right of the middle, over the disc
  badge->AddComponent<Image>()->setColor(Color(0, 0.8f, 0, 1));

  renderer_->Render();
  EXPECT_TRUE(Close(Pixel(5, 5), Color(0.1f, 0.2f, 0.3f, 1)));
  EXPECT_TRUE(Close(Pixel(100, 100), plate));
  // The badge is 20x20 and its centre is 30 right of the middle, so it spans x from 120 to 140 and
  // y from 90 to 110. This pixel is its centre.
  EXPECT_TRUE(Close(Pixel(130, 100), Color(0, 0.8f, 0, 1))) << "the interface draws over the world";
  EXPECT_GT(renderer_->stats().triangles, 0);
}

// The count of renders goes up only when the text or its size changes: 1 after three equal frames,
// still 1 after a new colour, 2 after new words and 3 after a new font size.
TEST_F(SdlRendererTest, RendersEachTextOnceWhileItStaysTheSame) {
  if (!std::filesystem::exists(sdl::TextCache::kRegularFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  MakeCamera();
  Text* label = MakeLabel("Level 1");
  label->setColor(Color(1, 1, 1, 1));
  for (int frame = 0; frame < 3; ++frame) renderer_->Render();
  EXPECT_EQ(renderer_->textCache().renders(), 1u);
  label->setColor(Color(1, 0, 0, 0.5f));  // a new colour or fade reuses the picture
  renderer_->Render();
  EXPECT_EQ(renderer_->textCache().renders(), 1u);
  label->setText("Level 2");
  renderer_->Render();
  EXPECT_EQ(renderer_->textCache().renders(), 2u);
  label->setFontSize(30);
  renderer_->Render();
  EXPECT_EQ(renderer_->textCache().renders(), 3u);

  // The last colour set was red at half strength, so the letters are mixed with the background and
  // smoothed at their edges. The test therefore counts clearly reddish pixels within the label
  // instead of looking for an exact colour.
  int inked = 0;
  for (int y = 80; y < 120; ++y)
    for (int x = 10; x < 190; ++x)
      if (Pixel(x, y).r > 150 && Pixel(x, y).g < 100) ++inked;
  EXPECT_GT(inked, 50) << "the label's letters show in its colour";
}

TEST_F(SdlRendererTest, TheTextCacheBreaksLinesBetweenWordsNeverInsideOne) {
  if (!std::filesystem::exists(sdl::TextCache::kRegularFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  // This cache is the test's own, so the label cache of the renderer plays no part. It is
  // destroyed at the end of the test, while the SDL renderer its textures belong to still exists.
  sdl::TextCache cache(sdlRenderer_);
  const auto render = [&](const char* text, int wrapWidth) { return cache.Render(sdl::TextRequest{text, 40, true, wrapWidth}); };
  // A wrap width of 0 means no wrapping, which gives the word's natural width and height to
  // measure the others against.
  const sdl::TextImage line = render("1.23m", 0);
  ASSERT_NE(line.texture, nullptr);
  // Half the natural width would force a break if words could be split.
  const sdl::TextImage narrow = render("1.23m", line.width / 2);
  EXPECT_EQ(narrow.height, line.height) << "a word wider than the label stays on one line";
  EXPECT_EQ(narrow.width, line.width);
  // The sentence gets only the width of the short word above, so it needs at least two lines.
  const sdl::TextImage words = render("Watch an ad", line.width);
  EXPECT_GE(words.height, 2 * line.height) << "a sentence still wraps between its words";
}

TEST_F(SdlRendererTest, TheTextCacheDropsTheLeastRecentlyUsedPictures) {
  if (!std::filesystem::exists(sdl::TextCache::kRegularFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  // Room for two pictures. "a" and "b" fill it, asking for "a" again makes "b" the oldest, and "c"
  // pushes "b" out: three renders, two kept. "a" is then still found, and "b" costs the fourth
  // render.
  sdl::TextCache cache(sdlRenderer_, 2);
  auto render = [&](const char* text) { return cache.Render(sdl::TextRequest{text, 20, false, 100}).texture; };
  ASSERT_NE(render("a"), nullptr);
  render("b");
  render("a");  // "b" is now the oldest
  render("c");
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.renders(), 3u);
  render("a");
  EXPECT_EQ(cache.renders(), 3u) << "kept";
  render("b");
  EXPECT_EQ(cache.renders(), 4u) << "dropped and rendered again";
}

TEST_F(SdlRendererTest, SavesWhatItDrewAsAPicture) {
  MakeCamera()->setBackgroundColor(Color(1, 0, 0, 1));
  renderer_->Render();
  const auto path = std::filesystem::temp_directory_path() / ("tavron-render-" + std::to_string(getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(renderer_->SaveScreenshot(path.string(), error)) << error;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, 200);
  // The loader chooses the pixel format from the file, so the picture is converted before its
  // bytes are read. Byte 0 is then the red of the top-left pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_EQ(static_cast<const Uint8*>(rgba->pixels)[0], 255);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);

  // A failed save must return false and name the path in the error, so that a reader of the
  // message knows which file was meant.
  EXPECT_FALSE(renderer_->SaveScreenshot("/nonexistent-folder/shot.png", error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

namespace {
// Copies the bytes, because the next render overwrites the surface. Whole rows are taken, pitch
// included, so only surfaces of the same size and format can be compared.
std::vector<Uint8> Snapshot(SDL_Surface* surface) {
  const auto* p = static_cast<const Uint8*>(surface->pixels);
  return std::vector<Uint8>(p, p + surface->pitch * surface->h);
}
}  // namespace

// Each round renders once with nothing changed, which must reuse the world picture and leave the
// same bytes, then makes one change and renders again, which must not reuse it. A kind of change
// the renderer fails to notice shows up under its name.
TEST_F(SdlRendererTest, KeepsTheWorldPictureUntilSomethingInItChanges) {
  Camera* camera = MakeCamera();
  MeshRenderer* disc = MakeDisc({0, 0, 0}, Color(0.9f, 0.5f, 0.2f, 1), 2);
  auto* line = GameObject::Create("rope")->AddComponent<LineRenderer>();
  line->SetPositions({{-3, -3, 0}, {3, -3, 0}});
  GameObject* holder = GameObject::Create("parent");
  // The disc hangs under a parent, so that moving the parent alone changes where it is drawn
  // although the disc itself is not touched.
  MakeDisc({-3, 3, 0}, Color(0.2f, 0.8f, 0.2f, 1), 1)->transform()->SetParent(&holder->transform());

  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The changes build on each other and run in this order. Each has to alter the scene as the ones
  // before left it: "shown again" is a change only because "hidden" comes first.
  const Change changes[] = {
      {"moved", [&] { disc->transform()->setPosition({1, 0, 0}); }},
      {"parent moved", [&] { holder->transform().setPosition({0, -1, 0}); }},
      {"recoloured", [&] { disc->setColor(Color(0, 0, 1, 1)); }},
      {"hidden", [&] { disc->setVisible(false); }},
      {"shown again", [&] { disc->setVisible(true); }},
      {"camera turned", [&] { camera->transform()->setEulerAngles({0, 5, 0}); }},
      {"camera background", [&] { camera->setBackgroundColor(Color(0, 0, 0, 1)); }},
      {"rope point", [&] { line->SetPosition(1, {3, 3, 0}); }},
      {"rope colour", [&] { line->setColor(Color(1, 0, 0, 1)); }},
      {"new object", [&] { MakeDisc({-1, 1, -1}, Color(0, 1, 0, 1), 0.5f); }},
  };
  renderer_->Render();
  // The first render has no earlier picture to fall back on.
  EXPECT_FALSE(renderer_->stats().worldReused);
  for (const Change& c : changes) {
    const std::vector<Uint8> before = Snapshot(surface_);
    renderer_->Render();
    EXPECT_TRUE(renderer_->stats().worldReused) << "before: " << c.name;
    EXPECT_EQ(Snapshot(surface_), before) << "the kept picture is the one drawn, before: " << c.name;
    c.apply();
    // This render also stores the new picture, which the next round compares with and expects to
    // be reused.
    renderer_->Render();
    EXPECT_FALSE(renderer_->stats().worldReused) << c.name;
  }
}

// One frame is drawn without the cache, then two with it: the first of those fills the cache and
// the second draws from it. The assertion on worldReused makes sure the comparison really tests a
// reused picture.
TEST_F(SdlRendererTest, TheKeptPictureLooksTheSameAsOneDrawnAfresh) {
  MakeCamera()->setBackgroundColor(Color(0.3f, 0.3f, 0.4f, 1));
  MakeDisc({0, 0, 0}, Color(0.9f, 0.5f, 0.2f, 1), 2);
  // Half transparent and nearer to the camera than the first disc, so blending a second time over
  // a kept picture would change the result.
  MakeDisc({1, 1, -1}, Color(0.2f, 0.6f, 0.5f, 0.5f), 1);
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>()->Refresh();
  GameObject* badge = GameObject::Create("badge", &canvas->transform());
  RectTransform::Of(*badge).setSizeDelta(Vector2(40, 20));
  auto* image = badge->AddComponent<Image>();
  image->setSprite("pill");
  // The panel is see-through as well. Were it stored along with the world, the next frame would
  // blend it over itself and come out different.
  image->setColor(Color(1, 1, 1, 0.7f));

  renderer_->setWorldCache(false);
  renderer_->Render();
  const std::vector<Uint8> fresh = Snapshot(surface_);
  renderer_->setWorldCache(true);
  renderer_->Render();
  renderer_->Render();
  ASSERT_TRUE(renderer_->stats().worldReused);
  EXPECT_EQ(Snapshot(surface_), fresh);
}

// Over a run of changes, the picture kept and patched where things changed must match one
// drawn from scratch: overlapping see-through pieces, a rope, a piece that leaves the screen,
// and an interface whose panels move over the board.
TEST_F(SdlRendererTest, PatchedPicturesMatchPicturesDrawnAfresh) {
  // A second surface with its own SDL renderer. Both renderers draw the same engine scene, one
  // patching its picture and one starting over each frame.
  SDL_Surface* freshSurface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* freshSdl = SDL_CreateSoftwareRenderer(freshSurface);
  ASSERT_NE(freshSdl, nullptr) << SDL_GetError();
  {
    // The inner block ends this renderer's life before the SDL renderer it draws with is destroyed
    // below.
    sdl::SdlRenderer fresh(freshSdl);
    fresh.setCacheMode(sdl::SdlRenderer::CacheMode::Off);
    MakeCamera()->setBackgroundColor(Color(0.2f, 0.25f, 0.3f, 1));
    // The camera looks along +z from -10, so a smaller z is nearer: board at 0.5, plate at 0,
    // glass at -0.5, screw and rope at -1. A patch has to redraw the overlapping pieces in that
    // order.
    MeshRenderer* board = MakeDisc({0, 0, 0.5f}, Color(0.3f, 0.3f, 0.4f, 1), 4);
    MeshRenderer* plate = MakeDisc({-1, 0, 0}, Color(0.9f, 0.3f, 0.3f, 1), 1.5f);
    MeshRenderer* glass = MakeDisc({0.5f, 0.5f, -0.5f}, Color(0.7f, 0.9f, 1, 0.6f), 1.2f);
    MeshRenderer* screw = MakeDisc({1, -1, -1}, Color(0.85f, 0.85f, 0.9f, 1), 0.3f);
    auto* rope = GameObject::Create("rope")->AddComponent<LineRenderer>();
    rope->SetPositions({{-2, -2, -1}, {0, -2.6f, -1}, {2, -2, -1}});
    rope->setWidth(0.1f);
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>()->Refresh();
    GameObject* pill = GameObject::Create("pill", &canvas->transform());
    RectTransform& pillRect = RectTransform::Of(*pill);
    pillRect.setSizeDelta(Vector2(80, 30));
    pillRect.setAnchoredPosition(Vector2(0, 70));
    auto* pillImage = pill->AddComponent<Image>();
    pillImage->setSprite("pill");
    pillImage->setColor(Color(1, 1, 1, 0.8f));

    struct Step {
      const char* name;
      std::function<void()> apply;
    };
    // Frames enough for the pieces that stand still to go into the kept base picture.
    auto rest = [&] {
      // Both renderers run through the same frames, so they stay in step.
      for (int frame = 0; frame < 25; ++frame) {
        renderer_->Render();
        fresh.Render();
      }
    };
    // The steps add up, so their order matters. Each rest lets still pieces settle into the base
    // picture; moving the plate or the board afterwards checks that a settled piece is taken out
    // of it again. The board lies behind the rest, so moving it affects what is drawn on top.
    const Step steps[] = {
        {"nothing", [] {}},
        {"a rest", rest},
        {"screw turned and lifted", [&] { screw->transform()->setEulerAngles({20, 0, 40}); }},
        {"plate slid under the glass", [&] { plate->transform()->setPosition({0.3f, 0.2f, 0}); }},
        {"plate slid again", [&] { plate->transform()->setPosition({1.2f, 0.4f, 0}); }},
        {"a rest with the plate still", rest},
        {"the plate at the bottom moved after its rest", [&] { board->transform()->setPosition({0.2f, 0, 0.5f}); }},
        {"a rest after that", rest},
        {"glass faded", [&] { glass->setAlpha(0.3f); }},
        {"rope swayed", [&] { rope->SetPosition(1, {0.4f, -1.5f, -1}); }},
        {"panel moved over the plate", [&] { pillRect.setAnchoredPosition(Vector2(20, 10)); }},
        {"panel recoloured", [&] { pillImage->setColor(Color(0.2f, 0.3f, 0.9f, 1)); }},
        {"plate left the screen", [&] { plate->transform()->setPosition({9, 0, 0}); }},
        {"screw hidden", [&] { screw->setVisible(false); }},
        {"board recoloured", [&] { board->setColor(Color(0.5f, 0.4f, 0.3f, 1)); }},
    };
    bool usedBase = false;
    for (const Step& step : steps) {
      step.apply();
      // One more frame on both sides after each step, also after a rest, and it is this frame that
      // is compared.
      renderer_->Render();
      fresh.Render();
      const std::vector<Uint8> kept = Snapshot(surface_), drawn = Snapshot(freshSurface);
      ASSERT_EQ(kept.size(), drawn.size());
      int worst = 0;
      // Finds the largest difference in a single channel byte over the whole surface. A difference
      // of 1 is accepted as rounding; anything visible, such as a leftover edge, would be larger.
      for (size_t i = 0; i < kept.size(); ++i) worst = std::max(worst, std::abs(int(kept[i]) - int(drawn[i])));
      EXPECT_LE(worst, 1) << step.name;
      // Read at this step because it follows a rest: the plate is moving while other pieces have
      // had 25 frames to settle. The text must match the name in the list above, or the flag stays
      // false and the check below fails.
      if (std::string(step.name) == "plate slid again") usedBase = renderer_->stats().basePieces > 0;
    }
    EXPECT_TRUE(usedBase) << "the pieces at rest were drawn from the base picture";
    // The figures are those of the last render, after the board was recoloured. 1 would mean that
    // the whole screen was redrawn.
    EXPECT_LT(renderer_->stats().screenRedrawn, 1.0f) << "the last steps patch the picture rather than redraw it";
  }
  SDL_DestroyRenderer(freshSdl);
  SDL_FreeSurface(freshSurface);
}

// SDL's software renderer redraws two triangles that look like the halves of a rectangle as
// one rectangle, and mistook a pill's end and the first half of its middle for such a pair:
// the end's last triangle went missing, a dark wedge at the pill's left end.
TEST_F(SdlRendererTest, PanelsHaveNoCracks) {
  // The dark background makes a crack obvious: its red is about 25 where the white pill has 255,
  // far beyond what Close lets pass.
  MakeCamera()->setBackgroundColor(Color(0.1f, 0.1f, 0.4f, 1));
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>()->Refresh();
  GameObject* pill = GameObject::Create("pill", &canvas->transform());
  // Centred on the 200x200 surface, the pill spans x from 15 to 185 and y from 70 to 130. Its ends
  // are half circles of radius 30 around x = 45 and x = 155.
  RectTransform::Of(*pill).setSizeDelta(Vector2(170, 60));
  auto* image = pill->AddComponent<Image>();
  image->setSprite("pill");
  image->setColor(Color(1, 1, 1, 1));
  renderer_->Render();
  // Inside the pill's straight middle and its round ends, away from the soft edge.
  int cracks = 0;
  for (int y = 74; y <= 126; ++y)
    for (int x = 20; x <= 180; ++x) {
      // dx is the distance beyond the centre of the nearer end, and 0 in the straight middle. The
      // limit of 26 stays 4 pixels inside the radius of 30. At x = 20, y = 100 the sum is 625,
      // under 676, and the pixel is checked; at y = 110 it is 725 and the pixel is skipped.
      const float dx = x < 45 ? 45.0f - x : (x > 155 ? x - 155.0f : 0), dy = y - 100.0f;
      if (dx * dx + dy * dy > 26 * 26) continue;
      if (!Close(Pixel(x, y), Color(1, 1, 1, 1))) ++cracks;
    }
  EXPECT_EQ(cracks, 0);
}
