// The DOM half of the web window system: elements for windows, the user's events back into the
// program, modal in-page dialogs for message boxes and for a fatal error. Linked with
// --js-library; the C side is platform/web/dom.h.
mergeInto(LibraryManager.library, {
  $VL: {
    Kind: {Main: 0, Label: 1, Edit: 2, Memo: 3, Display: 4},
    elements: {},      // handle -> element
    kinds: {},         // handle -> kind
    focusable: [],     // edit and memo handles in order of creation
    lastFocus: 0,
    region: null,      // the main window's element
    scale: 1,          // CSS pixels per window pixel, a whole number
    fontFamily: '"MS Sans Serif", Tahoma, "Segoe UI", Arial, "Liberation Sans", ' +
                '"DejaVu Sans Condensed", sans-serif',
    boxes: [],         // message boxes waiting while another is open
    boxOpen: false,
    dead: false,
    measurer: null,

    init: function() {
      var width = window.innerWidth || 800;
      VL.scale = Math.max(1, Math.min(3, Math.floor((width - 8) / 192)));
      document.documentElement.style.setProperty('--vl-scale', VL.scale);
      Module['onAbort'] = function(what) { VL.fatal(what); };
      addOnPostRun(function() {
        document.documentElement.dataset.ready = 'true';
        if (window.performance && performance.mark) performance.mark('vl-ready');
      });
    },

    // Every call from the page into the program goes through here: a trap or an abort shows the
    // "Error" dialog and leaves the page showing what it showed, read-only.
    call: function(f) {
      if (VL.dead) return;
      try { f(); } catch (e) { VL.fatal(e); }
    },

    fatal: function(what) {
      if (VL.dead) return;
      VL.dead = true;
      for (var h in VL.elements) {
        var e = VL.elements[h];
        if (e.tagName === 'INPUT' || e.tagName === 'TEXTAREA') e.readOnly = true;
      }
      var detail = (what && what.message) ? what.message : String(what);
      VL.showBox('Runtime error 217\n' + detail, 'Error');
    },

    text: function(ptr, length) { return UTF8ToString(ptr, length); },

    // Positions: the program counts characters (code points), the DOM UTF-16 units.
    unitsToChars: function(s, units) { return Array.from(s.slice(0, units)).length; },
    charsToUnits: function(s, chars) {
      var units = 0, i = 0;
      for (var c of s) { if (i++ >= chars) break; units += c.length; }
      return units;
    },

    px: function(n) { return (n * VL.scale) + 'px'; },

    font: function(pixels, style) {
      return ((style & 2) ? 'italic ' : '') + ((style & 1) ? 'bold ' : '') +
             (pixels * VL.scale) + 'px ' + VL.fontFamily;
    },

    focusStep: function(from, step) {
      var list = VL.focusable.filter(function(h) { return VL.elements[h]; });
      if (!list.length) return;
      var i = list.indexOf(from);
      var next = list[(i + step + list.length) % list.length];
      VL.elements[next].focus();
    },

    keyDown: function(handle, event) {
      var kind = VL.kinds[handle];
      var key = event.key;
      if (key === 'Tab') {
        event.preventDefault();
        VL.focusStep(handle, event.shiftKey ? -1 : 1);
      } else if (kind === VL.Kind.Edit && (key === 'ArrowDown' || key === 'PageDown')) {
        event.preventDefault();
        VL.focusStep(handle, 1);
      } else if (kind === VL.Kind.Edit && (key === 'ArrowUp' || key === 'PageUp')) {
        event.preventDefault();
        VL.focusStep(handle, -1);
      } else if (kind === VL.Kind.Edit && key === 'Enter') {
        event.preventDefault();
        VL.call(function() { _vl_web_enter(handle); });
      }
    },

    showBox: function(text, caption) {
      if (VL.boxOpen) { VL.boxes.push([text, caption]); return; }
      VL.boxOpen = true;
      var before = document.activeElement;
      var dialog = document.createElement('dialog');
      dialog.className = 'vl-box';
      dialog.setAttribute('aria-labelledby', 'vl-box-title');
      var title = document.createElement('div');
      title.className = 'vl-box-title';
      title.id = 'vl-box-title';
      title.textContent = caption;
      var body = document.createElement('p');
      body.className = 'vl-box-text';
      body.textContent = text.replace(/\r\n/g, '\n');
      var ok = document.createElement('button');
      ok.type = 'button';
      ok.textContent = 'OK';
      ok.addEventListener('click', function() { dialog.close(); });
      dialog.append(title, body, ok);
      dialog.addEventListener('close', function() {
        dialog.remove();
        VL.boxOpen = false;
        if (before && before.focus) before.focus();
        var next = VL.boxes.shift();
        if (next) VL.showBox(next[0], next[1]);
      });
      document.body.appendChild(dialog);
      dialog.showModal();
      ok.focus();
    },
  },
  $VL__postset: 'VL.init();',

  vl_dom_create__deps: ['$VL'],
  vl_dom_create: function(handle, kind, parent, textPtr, textLength, fontPixels, edge) {
    var text = VL.text(textPtr, textLength);
    var e;
    if (kind === VL.Kind.Main) {
      e = document.getElementById('vibrolevel') || document.body.appendChild(
          document.createElement('div'));
      e.classList.add('vl-form');
      e.hidden = true;
      VL.region = e;
    } else if (kind === VL.Kind.Edit) {
      e = document.createElement('input');
      e.type = 'text';
      e.inputMode = 'decimal';
      e.autocomplete = 'off';
      e.spellcheck = false;
      e.setAttribute('autocapitalize', 'off');
      e.value = text;
      e.addEventListener('input', function() {
        VL.call(function() { _vl_web_text_changed(handle); });
      });
    } else if (kind === VL.Kind.Memo) {
      e = document.createElement('textarea');
      e.spellcheck = false;
      e.value = text.replace(/\r\n/g, '\n');
    } else if (kind === VL.Kind.Display) {
      e = document.createElement('canvas');
      e.setAttribute('role', 'img');
      e.setAttribute('aria-label', text);
    } else {
      e = document.createElement('span');
      e.textContent = text;
    }
    e.classList.add('vl-' + ['main', 'label', 'edit', 'memo', 'display'][kind]);
    if (kind !== VL.Kind.Main) {
      if (edge === 0 && (kind === VL.Kind.Edit || kind === VL.Kind.Memo)) e.classList.add('vl-sunken');
      if (edge === 1 && (kind === VL.Kind.Edit || kind === VL.Kind.Memo)) e.classList.add('vl-plain');
      e.style.font = VL.font(fontPixels, 0);
      e.dataset.handle = handle;
      var owner = VL.elements[parent] || VL.region || document.body;
      owner.appendChild(e);
    } else if (text) {
      document.title = text;
      var heading = document.getElementById('vl-caption');
      if (heading) heading.textContent = text;
    }
    if (kind === VL.Kind.Edit || kind === VL.Kind.Memo) {
      VL.focusable.push(handle);
      e.addEventListener('keydown', function(event) { VL.keyDown(handle, event); });
      e.addEventListener('focus', function() { VL.lastFocus = handle; });
    }
    VL.elements[handle] = e;
    VL.kinds[handle] = kind;
  },

  vl_dom_destroy__deps: ['$VL'],
  vl_dom_destroy: function(handle) {
    var e = VL.elements[handle];
    if (!e) return;
    if (e !== VL.region) e.remove(); else e.hidden = true;
    delete VL.elements[handle];
  },

  vl_dom_set_text__deps: ['$VL'],
  vl_dom_set_text: function(handle, textPtr, length) {
    var e = VL.elements[handle];
    if (!e) return;
    var text = VL.text(textPtr, length);
    switch (VL.kinds[handle]) {
      case VL.Kind.Main:
        document.title = text;
        var heading = document.getElementById('vl-caption');
        if (heading) heading.textContent = text;
        break;
      case VL.Kind.Edit:
        e.value = text;
        e.setSelectionRange(0, 0);  // as a Windows edit: setting the text puts the caret first
        break;
      case VL.Kind.Memo:
        e.value = text.replace(/\r\n/g, '\n');
        e.setSelectionRange(0, 0);
        break;
      case VL.Kind.Display:
        e.setAttribute('aria-label', text);
        break;
      default:
        e.textContent = text;
    }
  },

  vl_dom_text_size__deps: ['$VL'],
  vl_dom_text_size: function(handle) {
    var e = VL.elements[handle];
    if (!e) return 0;
    var text = e.value;
    if (VL.kinds[handle] === VL.Kind.Memo) text = text.replace(/\n/g, '\r\n');
    return lengthBytesUTF8(text);
  },

  vl_dom_copy_text__deps: ['$VL'],
  vl_dom_copy_text: function(handle, buffer, size) {
    var e = VL.elements[handle];
    if (!e) return;
    var text = e.value;
    if (VL.kinds[handle] === VL.Kind.Memo) text = text.replace(/\n/g, '\r\n');
    stringToUTF8(text, buffer, size + 1);  // the string's own terminator takes the last byte
  },

  vl_dom_selection_start__deps: ['$VL'],
  vl_dom_selection_start: function(handle) {
    var e = VL.elements[handle];
    if (!e || e.selectionStart === null) return 0;
    return VL.unitsToChars(e.value, e.selectionStart);
  },

  vl_dom_set_caret__deps: ['$VL'],
  vl_dom_set_caret: function(handle, position) {
    var e = VL.elements[handle];
    if (!e || !e.setSelectionRange) return;
    var units = VL.charsToUnits(e.value, Math.max(0, position));
    e.setSelectionRange(units, units);
  },

  vl_dom_set_bounds__deps: ['$VL'],
  vl_dom_set_bounds: function(handle, left, top, width, height) {
    var e = VL.elements[handle];
    if (!e) return;
    if (VL.kinds[handle] === VL.Kind.Main) {
      e.style.width = VL.px(width);  // the client area; the page places the region itself
      e.style.height = VL.px(height);
      return;
    }
    e.style.left = VL.px(left);
    e.style.top = VL.px(top);
    e.style.width = VL.px(width);
    e.style.height = VL.px(height);
  },

  vl_dom_measure__deps: ['$VL'],
  vl_dom_measure: function(textPtr, length, fontPixels, style, widthPtr, heightPtr) {
    if (!VL.measurer) VL.measurer = document.createElement('canvas').getContext('2d');
    var c = VL.measurer;
    c.font = VL.font(fontPixels, style);
    var m = c.measureText(VL.text(textPtr, length));
    var height = (m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) || fontPixels * VL.scale;
    HEAP32[widthPtr >> 2] = Math.ceil(m.width / VL.scale);
    HEAP32[heightPtr >> 2] = Math.ceil(height / VL.scale);
  },

  vl_dom_paint__deps: ['$VL'],
  vl_dom_paint: function(handle, pixels, width, height) {
    var e = VL.elements[handle];
    if (!e || width <= 0 || height <= 0) return;
    if (e.width !== width) e.width = width;
    if (e.height !== height) e.height = height;
    var c = e.getContext('2d');
    var image = c.createImageData(width, height);
    var rgba = image.data;
    var words = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height);
    for (var i = 0, j = 0; i < words.length; ++i, j += 4) {
      var p = words[i];  // 0x00RRGGBB
      rgba[j] = (p >> 16) & 255;
      rgba[j + 1] = (p >> 8) & 255;
      rgba[j + 2] = p & 255;
      rgba[j + 3] = 255;
    }
    c.putImageData(image, 0, 0);
  },

  vl_dom_show__deps: ['$VL'],
  vl_dom_show: function(handle) {
    var e = VL.elements[handle];
    if (!e) return;
    e.hidden = false;
    var target = VL.elements[VL.lastFocus] || VL.elements[VL.focusable[0]];
    if (target) target.focus();
  },

  vl_dom_message_box__deps: ['$VL'],
  vl_dom_message_box: function(textPtr, textLength, captionPtr, captionLength) {
    VL.showBox(VL.text(textPtr, textLength), VL.text(captionPtr, captionLength));
  },

  vl_dom_screen_width: function() { return (window.screen && screen.width) || 1024; },
  vl_dom_screen_height: function() { return (window.screen && screen.height) || 768; },
});
