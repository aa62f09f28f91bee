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

class SdlRendererTest : public SceneTest {
 protected:
  SdlRendererTest()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32)),
        sdlRenderer_(SDL_CreateSoftwareRenderer(surface_)) {}
  ~SdlRendererTest() override {
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_FreeSurface(surface_);
  }
  void SetUp() override {
    ASSERT_NE(sdlRenderer_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<sdl::SdlRenderer>(sdlRenderer_);
  }
  // x, y from the top-left.
  SDL_Color Pixel(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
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

bool Close(SDL_Color a, const Color& b) {
  const SDL_Color c = sdl::ToSdlColor(b);
  return std::abs(a.r - c.r) <= 2 && std::abs(a.g - c.g) <= 2 && std::abs(a.b - c.b) <= 2;
}

}  // namespace

TEST_F(SdlRendererTest, ClearsToTheFirstCameraColourAndDrawsTheWorldUnderTheInterface) {
  Camera* camera = MakeCamera();
  camera->setBackgroundColor(Color(0.1f, 0.2f, 0.3f, 1));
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
  EXPECT_TRUE(Close(Pixel(130, 100), Color(0, 0.8f, 0, 1))) << "the interface draws over the world";
  EXPECT_GT(renderer_->stats().triangles, 0);
}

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

  int inked = 0;
  for (int y = 80; y < 120; ++y)
    for (int x = 10; x < 190; ++x)
      if (Pixel(x, y).r > 150 && Pixel(x, y).g < 100) ++inked;
  EXPECT_GT(inked, 50) << "the label's letters show in its colour";
}

TEST_F(SdlRendererTest, TheTextCacheDropsTheLeastRecentlyUsedPictures) {
  if (!std::filesystem::exists(sdl::TextCache::kRegularFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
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
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_EQ(static_cast<const Uint8*>(rgba->pixels)[0], 255);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);

  EXPECT_FALSE(renderer_->SaveScreenshot("/nonexistent-folder/shot.png", error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

namespace {
std::vector<Uint8> Snapshot(SDL_Surface* surface) {
  const auto* p = static_cast<const Uint8*>(surface->pixels);
  return std::vector<Uint8>(p, p + surface->pitch * surface->h);
}
}  // namespace

TEST_F(SdlRendererTest, KeepsTheWorldPictureUntilSomethingInItChanges) {
  Camera* camera = MakeCamera();
  MeshRenderer* disc = MakeDisc({0, 0, 0}, Color(0.9f, 0.5f, 0.2f, 1), 2);
  auto* line = GameObject::Create("rope")->AddComponent<LineRenderer>();
  line->SetPositions({{-3, -3, 0}, {3, -3, 0}});

  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"moved", [&] { disc->transform()->setPosition({1, 0, 0}); }},
      {"parent moved", [&] { disc->transform()->SetParent(&GameObject::Create("parent")->transform()); }},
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
  EXPECT_FALSE(renderer_->stats().worldReused);
  for (const Change& c : changes) {
    const std::vector<Uint8> before = Snapshot(surface_);
    renderer_->Render();
    EXPECT_TRUE(renderer_->stats().worldReused) << "before: " << c.name;
    EXPECT_EQ(Snapshot(surface_), before) << "the kept picture is the one drawn, before: " << c.name;
    c.apply();
    renderer_->Render();
    EXPECT_FALSE(renderer_->stats().worldReused) << c.name;
  }
}

TEST_F(SdlRendererTest, TheKeptPictureLooksTheSameAsOneDrawnAfresh) {
  MakeCamera()->setBackgroundColor(Color(0.3f, 0.3f, 0.4f, 1));
  MakeDisc({0, 0, 0}, Color(0.9f, 0.5f, 0.2f, 1), 2);
  MakeDisc({1, 1, -1}, Color(0.2f, 0.6f, 0.5f, 0.5f), 1);
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>()->Refresh();
  GameObject* badge = GameObject::Create("badge", &canvas->transform());
  RectTransform::Of(*badge).setSizeDelta(Vector2(40, 20));
  auto* image = badge->AddComponent<Image>();
  image->setSprite("pill");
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
