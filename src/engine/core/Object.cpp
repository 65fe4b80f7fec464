// Handle blocks: how an object tells its handles that it is gone.
#include "engine/core/Object.h"

namespace engine {

namespace {
std::uint64_t nextObjectId = 1;
}

Object::Object() : block_(new HandleBlock{this, 1}), id_(nextObjectId++) {}

Object::~Object() {
  block_->target = nullptr;
  detail::Release(block_);
}

void detail::Release(HandleBlock* b) {
  if (b && --b->count == 0) delete b;
}

}  // namespace engine
