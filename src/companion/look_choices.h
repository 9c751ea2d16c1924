#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <functional>
#include <utility>

#include "companion/pet_chip.h"
#include "companion/pet_swatch.h"
#include "theme/scr_binding.h"

namespace ink {

// The chips and dots of one look editor, bound to one value. A click reads
// the bound value as it is at that moment, changes one field and writes the
// whole value back, so an edit never restores what another one replaced; a
// control is lit only by `refresh`, from the bound value.
template <typename T>
class LookChoices
{
public:
    using Test = std::function<bool(const T &)>;
    using Change = std::function<void(T &)>;

    explicit LookChoices(ScrBinding<T> binding) : binding_(std::move(binding)) {}

    PetChip *chip(const QString &text, Test on, Change change)
    {
        auto *chip = new PetChip(text, on(binding_.get()), writer(std::move(change)));
        lit_.append({chip, std::move(on)});
        return chip;
    }

    PetSwatch *swatch(const QColor &color, const QString &label, Test on, Change change)
    {
        auto *swatch = new PetSwatch(color, on(binding_.get()), label, writer(std::move(change)));
        lit_.append({swatch, std::move(on)});
        return swatch;
    }

    void refresh() const
    {
        const T value = binding_.get();
        for (const auto &[control, on] : lit_)
            control->setChecked(on(value));
    }

    const ScrBinding<T> &binding() const { return binding_; }

private:
    std::function<void()> writer(Change change) const
    {
        return [binding = binding_, change = std::move(change)] {
            T value = binding.get();
            change(value);
            binding.set(value);
        };
    }

    ScrBinding<T> binding_;
    QList<std::pair<QAbstractButton *, Test>> lit_;
};

} // namespace ink
