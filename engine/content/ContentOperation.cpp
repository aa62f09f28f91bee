/*
 * Drops empty callbacks, which would throw when called, and queues early ones in order.
 */
#include "engine/content/ContentOperation.h"

namespace eng {

void ContentOperation::OnCompleted(Callback callback) {
  if (!callback) return;
  if (done_) callback(*this);
  else completed_.push_back(std::move(callback));
}

}  // namespace eng
