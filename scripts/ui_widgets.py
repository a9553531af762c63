"""The UI widget records that the screen generators (gen_*_screens.py) write into templates:
scene objects, sprites, labels and button handlers, in the engine's scene-file form."""


def obj(name, pos=None, comps=None, children=None, active=None):
    o = {"name": name}
    if pos is not None:
        o["position"] = [pos[0], pos[1], 0]
    if active is not None:
        o["active"] = active
    o["components"] = comps or []
    if children:
        o["children"] = children
    return o


def sprite(frame, size, anchor=(0.5, 0.5), pivot=None, sliced=False, color=None, raycast=False):
    s = {"type": "UISprite", "anchor": list(anchor), "pivot": list(pivot or anchor),
         "size": list(size), "spriteName": frame}
    if sliced:
        s["spriteType"] = "Sliced"
    if color:
        s["color"] = color
    if raycast:
        s["raycastTarget"] = True
    return s


def label(size, font, anchor=(0.5, 0.5), pivot=None, color="#FFFFFF", align=None, text=""):
    """An outlined label that shrinks its text to fit its box."""
    lab = {"type": "UILabel", "anchor": list(anchor), "pivot": list(pivot or anchor),
           "size": list(size), "text": text, "fontSize": font, "color": color,
           "effect": "Outline", "effectColor": "#00000099", "overflow": "Shrink"}
    if align:
        lab["alignment"] = align
    return lab


def send(path, method, arg=None):
    """A button's on-click list: one by-name message to the object at `path`."""
    m = {"target": "@" + path, "method": method}
    if arg is not None:
        m["arg"] = arg
    return [m]
