// The pages' maker: the controller and the five page handles of a model, each
// page made when first needed.
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/q48317_page_handle.h"
#include "models/q48317/q48317_pages.h"

namespace orvik {

int MakeQ48317Pages(TClassDeviceQ48317& model, std::unique_ptr<Q48317PageView>& controller,
                    const std::string& skinFolder, QWidget* owner, int width, int height, int left, int top) {
  auto pages = std::make_unique<Q48317Pages>(model, model.PageHooks(), QString::fromStdString(skinFolder));
  const int built = pages->Build(owner, width, height, left, top);
  if (built == 0) return 0;
  Q48317Pages* made = pages.get();
  controller = std::move(pages);
  for (int i = 0; i < PAGE_COUNT; ++i)
    model.Pages[static_cast<std::size_t>(i)] =
        std::make_unique<Q48317PageHandle>([made, i] { return made->MakePage(i); });
  // Nothing to show yet; the trophy picture's name is known all the same.
  made->RefreshTrophy();
  return built;
}

}  // namespace orvik
