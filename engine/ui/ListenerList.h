#pragma once
// The listeners of one UI event (a button's click, a toggle's change). Adding returns a
// token that removes the listener again. A listener may add or remove listeners, itself
// included, while the event is being sent: a removed listener is not called any more, and
// one added during a send is called from the next send on. Listeners run in the order
// they were added. boost::signals2 carries the bookkeeping; the UI is single-threaded, so
// it runs without locks.
#include <boost/signals2/signal_type.hpp>
#include <boost/signals2/dummy_mutex.hpp>
#include <boost/signals2/signal.hpp>

#include <functional>
#include <map>
#include <utility>

namespace eng {

template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerList() = default;
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  // An empty function is not added and gets the token 0.
  int AddListener(Listener listener) {
    if (!listener) return 0;
    const int token = nextToken_++;
    connections_.emplace(token, signal_.connect(std::move(listener)));
    return token;
  }
  // Returns false for a token that is not (or no longer) listening.
  bool RemoveListener(int token) {
    auto it = connections_.find(token);
    if (it == connections_.end()) return false;
    it->second.disconnect();
    connections_.erase(it);
    return true;
  }
  void RemoveAllListeners() {
    signal_.disconnect_all_slots();
    connections_.clear();
  }
  int listenerCount() const { return static_cast<int>(connections_.size()); }

  void Invoke(Args... args) { signal_(args...); }

 private:
  using Signal = typename boost::signals2::signal_type<
      void(Args...), boost::signals2::keywords::mutex_type<boost::signals2::dummy_mutex>>::type;

  Signal signal_;
  std::map<int, boost::signals2::connection> connections_;
  int nextToken_ = 1;
};

}  // namespace eng
