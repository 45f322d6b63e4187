/*
 * Draws each object's own vector commands with the context's cairo target and alpha.
 */
#include "platform/display/Shape.hpp"

namespace platform {

void Shape::renderContent(RenderContext& ctx) const { graphics_.render(ctx.cr, ctx.alpha); }
void Sprite::renderContent(RenderContext& ctx) const { graphics_.render(ctx.cr, ctx.alpha); }

} // namespace platform
