/*
 * Fills a registry with the names by which data and designers reach the demonstration's types.
 * Fields, methods and the class-wide counter are tied to their C++ members through member
 * pointers, so a renamed member must be changed here too, while the quoted name may stay so that
 * existing content still fits.
 */
#include "app/demo/RegisterDemo.h"

#include "app/demo/Bell.h"
#include "app/demo/LanternKeeper.h"
#include "app/demo/PushButton.h"
#include "app/demo/Spark.h"
#include "platform/reflect/Registry.h"

namespace sorvi::app::demo {

namespace {
// The asset's data is read straight into `texts`, so it is the list of strings itself and not an
// object with a `texts` member. The object is returned whatever the read made of the data.
std::shared_ptr<Chimes> ReadChimes(const reflect::Node& data, reflect::ReadContext& ctx) {
    auto chimes = std::make_shared<Chimes>();
    ctx.GetRegistry().KindOf<std::vector<std::string>>().Read(data, &chimes->texts, ctx, {});
    return chimes;
}
}  // namespace

void RegisterDemo(reflect::Registry& registry) {
    registry.AssetKind<Chimes>("chimes", ReadChimes);
    // FlameColour and Fuel are declared ahead of LanternKeeper, whose Colour and Fuels fields use
    // them.
    registry.Enum<FlameColour>(
        "FlameColour",
        {{"Amber", FlameColour::Amber}, {"Blue", FlameColour::Blue}, {"White", FlameColour::White}});
    registry.Record<Fuel>("Fuel").Field("Name", &Fuel::Name).Field("Minutes", &Fuel::Minutes);

    registry.Class<Bell>()
        .Field("Interval", &Bell::Interval)
        .Field("Count", &Bell::Count)
        .Field("Table", &Bell::Table)
        .Field("OnDone", &Bell::OnDone)
        .Method("Ring", &Bell::Ring);
    registry.Class<Spark>().Field("Brightness", &Spark::Brightness);
    registry.Class<Glow>().Field("Owner", &Glow::Owner);
    registry.Class<LanternKeeper>()
        .Field("SparkTemplate", &LanternKeeper::SparkTemplate)
        .Field("SparkOffset", &LanternKeeper::SparkOffset)
        .Field("SparkLife", &LanternKeeper::SparkLife)
        .Field("Colour", &LanternKeeper::Colour)
        .Field("Wishes", &LanternKeeper::Wishes)
        .Field("Fuels", &LanternKeeper::Fuels)
        .Field("Burning", &LanternKeeper::Burning)
        .Field("Frames", &LanternKeeper::Frames)
        .Static("Lit", &LanternKeeper::Lit)
        .Method("Light", &LanternKeeper::Light)
        .Method("Say", &LanternKeeper::Say)
        .Method("AddFuel", &LanternKeeper::AddFuel);
    // A click made through the registry goes through Click(), so it meets the same checks and
    // gives the same result as a direct call.
    registry.Class<PushButton>()
        .Field("Interactable", &PushButton::Interactable)
        .Field("onClick", &PushButton::onClick)
        .Clickable([](PushButton& b) { return b.Click(); });
}

}  // namespace sorvi::app::demo
