#pragma once
// An owned, ordered collection of title-bar items (sections or buttons); a
// change repaints the bar.

#include <memory>
#include <vector>

class TglzTitleBar;

namespace skin {

template <typename Item>
class TitleBarCollection {
public:
    explicit TitleBarCollection(TglzTitleBar* bar)
        : bar_(bar)
    {
    }
    virtual ~TitleBarCollection() = default;

    Item* Add()
    {
        items_.push_back(std::make_unique<Item>(static_cast<typename Item::Collection*>(this)));
        Update();
        return items_.back().get();
    }
    Item* Items(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear()
    {
        items_.clear();
        Update();
    }
    // Repaints the bar after a change of an item.
    virtual void Update() = 0;
    // Item by item, to the other's count.
    void assign(const TitleBarCollection& other)
    {
        if (&other == this)
            return;
        items_.clear();
        for (int i = 0; i < other.Count(); ++i)
            Add()->assign(*other.Items(i));
    }
    int indexOf(const Item* item) const
    {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == item)
                return static_cast<int>(i);
        return -1;
    }
    TglzTitleBar* TitleBar() const { return bar_; }

private:
    TglzTitleBar* bar_;
    std::vector<std::unique_ptr<Item>> items_;
};

} // namespace skin
