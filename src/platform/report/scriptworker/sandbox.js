// Installed before any template code runs. The bridge stays inside this closure, so scripts
// never reach a Qt object; C++ calls only the runners and reads back plain values, so no
// script code runs outside a call the watchdog watches.
(function (bridge, pipes, objects, functions, ownFile, maxChars, maxElements) {
  'use strict';
  var global = (0, eval)('this');
  var geval = global.eval, apply = Reflect.apply, S = String, Obj = Object, Px = Proxy, isArray = Array.isArray;
  var toTag = Object.prototype.toString, getTime = Date.prototype.getTime;
  // The bridge's methods read row by row, looked up once: the lookup costs more than the call.
  var fieldGet = bridge.fieldGet, pageNo = bridge.pageNo, pageCount = bridge.pageCount;
  var refs = new Map(); // holds its keys: the weak map of this engine breaks once an unnamed key is collected
  delete global.Promise; // no jobs that would run after the watched call
  // The engine fills, copies, joins and searches arrays in loops of its own, which neither the
  // watchdog's interruption nor the memory check between calls reaches: one such call on a length
  // of 1e9 runs for minutes and allocates gigabytes. Every array method and Array.from refuse a
  // length beyond the bound first, and the typed arrays, which allocate their whole length at
  // once, are not there.
  ['ArrayBuffer', 'SharedArrayBuffer', 'DataView', 'Atomics', 'Int8Array', 'Uint8Array', 'Uint8ClampedArray', 'Int16Array',
   'Uint16Array', 'Int32Array', 'Uint32Array', 'Float32Array', 'Float64Array'].forEach(function (name) { delete global[name]; });
  function lengthOf(o) {
    if (o === null || o === undefined) return 0;
    var n = +o.length;
    return n > 0 ? n : 0;
  }
  function bounded(n) {
    if (n > maxElements)
      throw new RangeError('Das Skript verarbeitet ein Array mit mehr als ' + maxElements + ' Elementen; so viele kann der Bericht nicht halten.');
  }
  function wrap(owner, key, check) {
    var f = owner[key];
    Obj.defineProperty(owner, key, { value: function () { check(this, arguments); return apply(f, this, arguments); },
                                     writable: true, enumerable: false, configurable: true });
  }
  Obj.getOwnPropertyNames(Array.prototype).forEach(function (key) {
    if (key === 'constructor' || typeof Array.prototype[key] !== 'function') return;
    wrap(Array.prototype, key, key === 'concat'
      ? function (self, args) {
          var n = lengthOf(self);
          for (var i = 0; i < args.length; ++i) n += isArray(args[i]) ? lengthOf(args[i]) : 1;
          bounded(n);
        }
      : function (self) { bounded(lengthOf(self)); });
  });
  wrap(Array, 'from', function (self, args) { bounded(lengthOf(args[0])); });
  function define(name, value) {
    if (!(name in global))
      Obj.defineProperty(global, name, { value: value, writable: false, enumerable: false, configurable: false });
  }
  function descriptor(value) { return { value: value, writable: true, enumerable: true, configurable: true }; }
  // A huge text would hold the layout and its formatting far past the script's budget.
  function checked(v, what) {
    if (typeof v === 'string' && v.length > maxChars)
      throw new RangeError('Der Wert ' + what + ' ist länger als 1 MB.');
    return v;
  }
  // Amounts as the program writes them: "1.234,57" from 1234.565.
  var fixed = bridge.fixed;
  define('ZahlText', function (v, decimals) {
    var n = Number(v), d = Math.floor(Number(decimals));
    return fixed(isFinite(n) ? n : 0, isFinite(d) ? d : 2);
  });
  Obj.defineProperty(global, 'PageNo', { get: function () { return pageNo(); }, configurable: false });
  Obj.defineProperty(global, 'PageCount', { get: function () { return pageCount(); }, configurable: false });
  global.Value = null; // the calculations' own, before any object could take the name
  // A pipeline is a frozen object of one getter per visible field, under its alias and its
  // field name (the keys come with it), each giving the current row's value.
  pipes.forEach(function (p) {
    var id = p[0], pipe = {};
    p[1].forEach(function (key) {
      Obj.defineProperty(pipe, key, { get: function () { return fieldGet(id, key); }, enumerable: true });
    });
    Obj.freeze(pipe);
    refs.set(pipe, ['p', id]);
    for (var i = 2; i < p.length; ++i) define(p[i], pipe);
  });
  // The visibility each object was last given by a script: handlers that run row by row give the
  // same again and again, and only a change needs the bridge. Nothing else sets it during a pass;
  // the restore at a pass's start and a registered function, which may change objects, forget it.
  var shown = new Map(), same = Object.is, lower = String.prototype.toLowerCase;
  objects.forEach(function (o) {
    var id = o[0];
    var proxy = new Px({}, {
      get: function (t, k) { return typeof k === 'string' ? bridge.propGet(id, k) : undefined; },
      set: function (t, k, v) {
        if (typeof k !== 'string') return true;
        // Handlers write "Visible" as it is spelt nearly always: no lower-casing for that.
        var visibility = typeof v === 'boolean' && (k === 'Visible' || apply(lower, k, []) === 'visible');
        if (visibility && same(shown.get(id), v)) return true;
        bridge.propSet(id, k, checked(v, 'für "' + k + '"'));
        if (visibility) shown.set(id, v);
        return true;
      },
      has: function (t, k) { return typeof k === 'string' && bridge.propHas(id, k); },
      ownKeys: function () { return bridge.propKeys(id); },
      getOwnPropertyDescriptor: function (t, k) {
        return typeof k === 'string' && bridge.propHas(id, k) ? descriptor(bridge.propGet(id, k)) : undefined;
      },
      defineProperty: function () { return false; }, deleteProperty: function () { return false; }
    });
    refs.set(proxy, ['o', id]);
    for (var i = 1; i < o.length; ++i) define(o[i], proxy);
  });
  functions.forEach(function (name) {
    define(name, function () {
      var values = [], kinds = [], ids = [];
      for (var i = 0; i < arguments.length; ++i) {
        var r = (typeof arguments[i] === 'object' && arguments[i] !== null) ? refs.get(arguments[i]) : undefined;
        values.push(r ? null : checked(arguments[i], 'eines Arguments von "' + name + '"'));
        kinds.push(r ? r[0] : '');
        ids.push(r ? r[1] : -1);
      }
      shown.clear();
      return bridge.call(name, values, kinds, ids);
    });
  });

  function plain(v) {
    var t = typeof v;
    if (v === undefined) return [1, 'u'];
    if (v === null) return [1, 'z'];
    if (t === 'number' || t === 'boolean' || t === 'string') return [1, t.charAt(0), checked(v, 'des Skripts')];
    if (toTag.call(v) === '[object Date]') return [1, 'd', apply(getTime, v, [])];
    return [1, 's', checked(S(v), 'des Skripts')];
  }
  function guard(f) {
    try {
      return plain(f());
    } catch (e) {
      return failed(e);
    }
  }
  // A script's error as the runners answer it: its message and the template's line.
  function failed(e) {
    var message = 'Fehler', line = 0;
    try {
      message = S(e);
      if (typeof e === 'object' && e !== null && typeof e.lineNumber === 'number') line = e.lineNumber;
      // An error raised in here (a property the bridge refuses) takes the template's line.
      if (typeof e === 'object' && e !== null && S(e.fileName).indexOf(ownFile) >= 0) {
        line = 0;
        var frames = S(e.stack).split('\n');
        for (var i = 0; i < frames.length; ++i)
          if (frames[i].indexOf(ownFile) < 0) {
            var m = /:(\d+)$/.exec(frames[i]);
            if (m) line = +m[1];
            break;
          }
      }
    } catch (inner) {}
    return [0, S(message), +line];
  }
  var modules = [], compiled = [], startLines = [], MapC = Map, FunctionC = Function;
  // A module's source compiles to a function that makes the module: each pass calls it anew (its
  // variables start afresh), the source is compiled once per run.
  var factories = new MapC();
  function factoryOf(source) {
    var f = factories.get(source);
    if (f === undefined) {
      f = geval(withCalculations.get(source) || source);
      factories.set(source, f);
    }
    return f;
  }
  // A module's source with its calculations compiled in, as arrows made in its scope by a fourth
  // runner: each pass makes them anew with the module, compiled once per run (else each pass
  // compiled each calculation again). Only calculations that compile as such arrows on their own
  // go in, so the module compiles as it did; any other takes the way below.
  // Where each calculation starts in its module (by the module's source): an error in it names
  // the line of the calculation, as when it was compiled alone.
  var withCalculations = new MapC(), calculationLines = new MapC(), moduleEnd = '];})', stringify = JSON.stringify;
  function linesIn(text) { return text.split('\n').length; }
  function compiledIn(source, calculations) {
    if (source.slice(-moduleEnd.length) !== moduleEnd) return source;
    var head = source.slice(0, -moduleEnd.length) + ', function (__calculation) { switch (__calculation) {\n';
    var cases = '', line = linesIn(head), lines = new MapC();
    for (var i = 0; i < calculations.length; ++i) {
      var c = S(calculations[i]);
      if (lines.has(c) || startsAsStatement(c) || !standsAlone(c)) continue;
      var arrow = '(() => (' + c + '\n))';
      try {
        FunctionC('return ' + arrow + ';');
      } catch (e) {
        continue;
      }
      cases += 'case ' + stringify(c) + ': return ' + arrow + ';\n';
      lines.set(c, line);
      line += linesIn(c) + 1;
    }
    if (cases === '') return source;
    calculationLines.set(source, lines);
    return head + cases + '} return null; }' + moduleEnd;
  }
  // Whether a source is a statement list on its own (so the parentheses below match each other)
  // depends on its text alone: found once per run, not in every pass.
  var alone = new MapC();
  function standsAlone(source) {
    if (!alone.has(source)) {
      var ok = false;
      try {
        FunctionC(source);
        ok = true;
      } catch (e) {}
      alone.set(source, ok);
    }
    return alone.get(source);
  }
  // A calculation that is one expression is compiled once per pass, in the module's scope, into
  // an arrow (same this, arguments and completion value as the eval it replaces); anything else,
  // or anything that does not compile, takes the eval as before.
  function startsAsStatement(source) {
    return /^\s*(\{|function\b|class\b|let\b|async\b)/.test(source);
  }
  function compiledCalculation(i, source) {
    var cache = compiled[i];
    if (cache.has(source)) return cache.get(source);
    var f = null;
    try {
      if (modules[i][3]) f = modules[i][3](source);
      if (!f && !startsAsStatement(source) && standsAlone(source)) {
        f = modules[i][2](source);
        if (typeof f !== 'function') f = null;
      }
    } catch (e) {
      f = null;
    }
    cache.set(source, f);
    return f;
  }
  return {
    // Answers the names of the module's handlers, one a line: a band without one is not called.
    module: function (i, source) {
      shown.clear();
      return guard(function () {
        modules[i] = factoryOf(source)();
        compiled[i] = new MapC();
        startLines[i] = withCalculations.has(source) ? calculationLines.get(source) : null;
        var h = modules[i][1], names = '';
        for (var k in h) if (typeof h[k] === 'function') names += k + '\n';
        return names;
      });
    },
    // The two runners called row by row catch for themselves: a closure per call for guard
    // costs more than most calculations.
    calc: function (i, source, value) {
      try {
        global.Value = value;
        var f = compiledCalculation(i, source);
        var r = f ? f() : modules[i][0](source);
        return plain(r === undefined ? global.Value : r);
      } catch (e) {
        var fault = failed(e), at = startLines[i] ? startLines[i].get(source) : undefined;
        if (at !== undefined && fault[2] >= at && fault[2] < at + linesIn(source))
          fault[2] = fault[2] - at + 1;
        return fault;
      }
    },
    handler: function (i, name) {
      try {
        var h = modules[i] && modules[i][1][name];
        return plain(typeof h === 'function' ? h() : undefined);
      } catch (e) {
        return failed(e);
      }
    },
    // Compiles the run's modules ahead, each with its calculations; one that does not compile
    // says so when its pass runs it.
    compile: function (sources, calculations) {
      return guard(function () {
        for (var i = 0; i < sources.length; ++i) {
          var withThem = compiledIn(sources[i], calculations[i] || []);
          if (withThem !== sources[i]) withCalculations.set(sources[i], withThem);
          try {
            factoryOf(sources[i]);
          } catch (e) {
            withCalculations.delete(sources[i]);
          }
        }
      });
    }
  };
})
